// Prepares images ahead of use: each entry of a cache list names a target and the two sources it is
// made from, a colour JPEG and a grey PNG whose values become the alpha channel. Missing targets are
// written as uncompressed RGBA PNG files; existing ones are left alone. Run by the game shell at
// start-up when asked (construct, load a list, cacheAll, destroy), on the calling thread.
//
// Cache list: a first line of exactly "[FILES]" makes every further line the name of another list,
// loaded in turn. Otherwise each line is "<target> <colour> <alpha>" (blanks or tabs between),
// relative to the list's own folder.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

class aIncludeLimit;

class aCacheServer {
 public:
  // Called after each object with the number still to come, its top bit set when the object made
  // its target or failed. Returning false aborts the run.
  typedef bool (*ProgressCallback)(int32_t remaining);

  struct CacheObject {
    enum Status : int32_t { kNothingToDo = 0, kMade = 1, kFailed = 2 };

    virtual int32_t Cache() = 0;
    virtual ~CacheObject() = default;
  };

  struct CacheImage : CacheObject {
    CacheImage(std::string colorFile, std::string alphaFile, std::string targetFile);
    int32_t Cache() override;
    ~CacheImage() override = default;

    std::string m_colorFile;
    std::string m_alphaFile;
    std::string m_targetFile;
  };

  static aCacheServer* lpSingleton;

  aCacheServer();
  ~aCacheServer();
  aCacheServer(const aCacheServer&) = delete;
  aCacheServer& operator=(const aCacheServer&) = delete;

  // Appends one object per well-formed entry; a missing or empty list adds nothing.
  void loadList(const std::string& listFile);
  // Runs every object in list order, then deletes them all. A callback given here is used instead
  // of the one set. True when no object failed and the callback did not abort.
  bool cacheAll(ProgressCallback callback = nullptr);
  void setProgressCallback(ProgressCallback callback) { m_progressCallback = callback; }
  void clear();

  const std::list<std::unique_ptr<CacheObject>>& getObjects() const { return m_objects; }

 private:
  void loadNestedList(const std::string& listFile, aIncludeLimit& lists);

  ProgressCallback m_progressCallback = nullptr;
  std::list<std::unique_ptr<CacheObject>> m_objects;
};
