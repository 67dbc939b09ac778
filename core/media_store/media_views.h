/*
 * Plain records that describe themselves: each static Fields passes every member, with its wire
 * name, to a visitor f. Because self is a deduced type, one listing serves both const and mutable
 * records. Records derived from sngView run its Fields first, so id and sngId lead. kKind ties a
 * record type to its SngKind at compile time.
 */
#pragma once
// Wire records of the media library: one item of each kind, an episode and an audio track.
// Text members may be absent or null (read as empty).
#include <string>
#include <vector>

namespace core::media_store {

// Which table a media picture belongs to; items of different kinds may share an id.
enum class SngKind { AudioBook, Song, Film, Serial, Serie };

// Base of the records that carry a kKind. Its Fields is also called with a derived object as self,
// which works because it touches only inherited members.
struct sngView {
  std::string id;
  int sngId = 0;
  static void Fields(auto& self, auto& f) {
    f("id", self.id);
    f("sngId", self.sngId);
  }
};

struct FilmView : sngView {
  static constexpr const char* kViewTypeName = "FilmView";
  static constexpr SngKind kKind = SngKind::Film;
  std::string title;
  std::string duration;
  // Numbers start at 0, so one that the visitor does not set stays 0 instead of being
  // indeterminate.
  int year = 0;
  std::string country;
  std::string director;
  std::string description;
  std::string screenshot;
  std::string cover;
  std::string videoFile;
  int maxSize = 0;
  std::string license;
  std::string copyright;
  std::string category;
  // The strings are the wire spelling and the members are the C++ side. A member can be renamed
  // freely in the code, but changing its string changes the format, and a member not listed here
  // is not visited at all.
  static void Fields(auto& self, auto& f) {
    sngView::Fields(self, f);
    f("title", self.title);
    f("duration", self.duration);
    f("year", self.year);
    f("country", self.country);
    f("director", self.director);
    f("description", self.description);
    f("screenshot", self.screenshot);
    f("cover", self.cover);
    f("videoFile", self.videoFile);
    f("maxSize", self.maxSize);
    f("license", self.license);
    f("copyright", self.copyright);
    f("category", self.category);
  }
};

// One episode of a serial.
struct SerieView : sngView {
  // There is no kViewTypeName here, unlike in the other sngView records, so generic code that
  // needs one cannot take an episode. Episodes are carried inside SerialView::series.
  static constexpr SngKind kKind = SngKind::Serie;
  std::string serialId;
  std::string title;
  // Held as text, so a plain comparison puts "10" before "2"; convert it before sorting by number.
  std::string numSer;
  std::string duration;
  int year = 0;
  std::string country;
  std::string screenShot;
  std::string videoFile;
  int maxSize = 0;
  std::string license;
  std::string copyright;
  static void Fields(auto& self, auto& f) {
    sngView::Fields(self, f);
    f("serialId", self.serialId);
    f("title", self.title);
    f("numSer", self.numSer);
    f("duration", self.duration);
    f("year", self.year);
    f("country", self.country);
    // Spelled with a capital S, where FilmView has "screenshot"; the two names are not
    // interchangeable.
    f("screenShot", self.screenShot);
    f("videoFile", self.videoFile);
    f("maxSize", self.maxSize);
    f("license", self.license);
    f("copyright", self.copyright);
  }
};

struct SerialView : sngView {
  static constexpr const char* kViewTypeName = "SerialView";
  static constexpr SngKind kKind = SngKind::Serial;
  std::string title;
  std::string poster;
  std::string description;
  std::string category;
  std::vector<SerieView> series;
  static void Fields(auto& self, auto& f) {
    sngView::Fields(self, f);
    f("title", self.title);
    f("poster", self.poster);
    f("description", self.description);
    f("category", self.category);
    // The visitor has to accept a vector of records here and apply SerieView::Fields to each
    // element.
    f("series", self.series);
  }
};

// One track of a song or an audiobook.
struct AudioFileView {
  // Not derived from sngView, so a track has no sngId and no kKind and cannot key a picture by
  // itself.
  std::string id;
  std::string parentId;
  std::string name;
  std::string Link;
  static void Fields(auto& self, auto& f) {
    f("id", self.id);
    f("parentId", self.parentId);
    f("name", self.name);
    f("Link", self.Link);
  }
};

struct SongView : sngView {
  static constexpr const char* kViewTypeName = "SongView";
  static constexpr SngKind kKind = SngKind::Song;
  std::string name;
  std::string description;
  std::string author;
  std::string cover;
  std::string addDate;
  std::string owner;
  // The song has no Link of its own; each track carries one.
  std::vector<AudioFileView> audioFiles;
  static void Fields(auto& self, auto& f) {
    sngView::Fields(self, f);
    f("name", self.name);
    f("description", self.description);
    f("author", self.author);
    f("cover", self.cover);
    f("addDate", self.addDate);
    f("owner", self.owner);
    f("audioFiles", self.audioFiles);
  }
};

// Repeats the members of SongView and adds voice. The two share only sngView, so a field meant for
// both must be added to each struct and to each Fields.
struct AudioBookView : sngView {
  static constexpr const char* kViewTypeName = "AudioBookView";
  static constexpr SngKind kKind = SngKind::AudioBook;
  std::string name;
  std::string description;
  std::string author;
  std::string cover;
  std::string voice;
  std::string addDate;
  std::string owner;
  std::vector<AudioFileView> audioFiles;
  static void Fields(auto& self, auto& f) {
    sngView::Fields(self, f);
    f("name", self.name);
    f("description", self.description);
    f("author", self.author);
    f("cover", self.cover);
    f("voice", self.voice);
    f("addDate", self.addDate);
    f("owner", self.owner);
    f("audioFiles", self.audioFiles);
  }
};

}  // namespace core::media_store
