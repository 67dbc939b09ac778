// The glTF parser's implementation, compiled once here: it is the heaviest file of the service
// and never changes. Its image codecs stay private to this library (the image service has its own).
#define TINYGLTF_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STB_IMAGE_WRITE_STATIC
#include <tiny_gltf.h>
