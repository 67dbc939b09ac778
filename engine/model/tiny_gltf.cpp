// The glTF parser's implementation, compiled once here: it is the heaviest file of the service
// and never changes. Its image codecs are the system's stb library, which the image service uses
// too, so none is compiled in again.
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
