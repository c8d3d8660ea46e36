/*
 * Hosts the Flash control for the engine. The constructor makes a counted site and creates the
 * control, first from a flash.ocx found by the DLL search and otherwise from the registered class.
 * loadMovie resolves an assign path, hands it to the control and sizes the buffers through resize.
 * update draws the texture with the graph server's sprite, calling refreshTexture first, which has
 * the control paint into the DIB and copies its rows upside down into the texture. s_players and
 * s_lastFrame are shared by all players: the set drives pauseAll, and the last frame any player
 * copied decides whether the next update redraws.
 */
#include "engine/flash/a_flashplayer.h"

#include "engine/file/a_fileserver.h"
#include "engine/flash/a_controlsite.h"
#include "engine/gfx/a_graphserver.h"
#include "engine/kernel/a_application.h"
#include "engine/util/a_log.h"
#include "platform/d3dx8.h"

#include <cstring>
#include <utility>
#include <vector>

// The constructor adds each player and the destructor removes it, so pauseAll reaches only live
// players.
std::set<aFlashPlayer*> aFlashPlayer::s_players;
// -1 is never a frame the control reports, so it forces the next update to refresh.
int32_t aFlashPlayer::s_lastFrame = -1;

namespace {

// An OLE Automation string of UTF-8 text; the caller frees it.
BSTR toBstr(const std::string& text) {
  // A source length of -1 makes the count include the terminating null, so the buffer ends in one
  // and SysAllocString finds the end.
  int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  if (length <= 0) return nullptr;
  std::vector<wchar_t> wide(static_cast<size_t>(length));
  if (MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length) <= 0) return nullptr;
  return SysAllocString(wide.data());
}

// Why the control refused a movie, or what it left out of one: its error information. The texts
// are the control's own, in ASCII.
void logMovieReport(const std::string& path, HRESULT result) {
  std::string text = SUCCEEDED(result) ? "played in part" : "refused";
  IErrorInfo* info = nullptr;
  // GetErrorInfo returns S_FALSE when no error object is set, hence the test for S_OK rather than
  // SUCCEEDED.
  if (GetErrorInfo(0, &info) == S_OK && info) {
    BSTR description = nullptr;
    if (SUCCEEDED(info->GetDescription(&description)) && description) {
      text.clear();
      // Each UTF-16 unit outside printable ASCII becomes '?', so the log line stays single-byte
      // text.
      for (UINT i = 0; i < SysStringLen(description); ++i) {
        wchar_t c = description[i];
        text += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
      }
    }
    // SysFreeString accepts null, so this also runs when GetDescription gave nothing.
    SysFreeString(description);
    info->Release();
  }
  writeLog("aFlashPlayer. Movie %s: %s", path.c_str(), text.c_str());
}

}  // namespace

aFlashPlayer::aFlashPlayer() {
  aApplication* app = aApplication::lpSingleton;
  // A missing application or graph server is only logged; bytesPerPixel then falls back to 4 and
  // resize can make no texture.
  if (!app) {
    writeLog("aFlashPlayer. Error, aApplication object not created!");
  } else {
    m_graphServer = app->getGraphServer();
    if (!m_graphServer) writeLog("aFlashPlayer. Error, aGraphServer object not created!");
  }
  m_site = new aControlSite;
  // The site starts at count 0; this is the player's own reference, which the destructor releases.
  m_site->AddRef();
  createControl();
  // The player is registered even without a control, so the erase in the destructor always has a
  // match.
  s_players.insert(this);
}

void aFlashPlayer::createControl() {
  const CLSID& clsid = CLSID_ShockwaveFlash;
  m_module = LoadLibraryA("flash.ocx");
  if (m_module) {
    FARPROC proc = GetProcAddress(m_module, "DllGetClassObject");
    auto getClassObject = reinterpret_cast<LPFNGETCLASSOBJECT>(reinterpret_cast<void (*)()>(proc));
    IClassFactory* factory = nullptr;
    if (getClassObject && SUCCEEDED(getClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory))) &&
        factory) {
      factory->CreateInstance(nullptr, IID_IOleObject, reinterpret_cast<void**>(&m_oleObject));
      factory->Release();
    }
    // A file of that name that makes no control is no control: the registered one is asked instead.
    if (!m_oleObject) {
      FreeLibrary(m_module);
      m_module = nullptr;
    }
  }
  // The registered in-process server needs COM initialised on the calling thread.
  if (!m_oleObject) {
    CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, reinterpret_cast<void**>(&m_oleObject));
  }
  if (!m_oleObject) {
    writeLog("aFlashPlayer. Error, Flash control not created!");
    return;
  }

  IOleClientSite* clientSite = nullptr;
  // This reference lasts through SetClientSite and DoVerb and is released at the end of the
  // method.
  m_site->QueryInterface(IID_IOleClientSite, reinterpret_cast<void**>(&clientSite));
  m_oleObject->SetClientSite(clientSite);
  m_oleObject->QueryInterface(IID_IShockwaveFlash, reinterpret_cast<void**>(&m_flash));
  if (m_flash) {
    BSTR mode = SysAllocString(L"Transparent");
    m_flash->put_WMode(mode);
    SysFreeString(mode);
  }
  // Activation passes no parent window; the site answers CanWindowlessActivate with S_OK.
  m_oleObject->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, clientSite, 0, nullptr, nullptr);
  if (clientSite) clientSite->Release();
}

aFlashPlayer::~aFlashPlayer() {
  // The interfaces are released before the site, and the module is freed after every pointer into
  // its code has been released.
  if (m_flash) m_flash->Release();
  if (m_oleObject) {
    m_oleObject->Close(OLECLOSE_NOSAVE);
    m_oleObject->Release();
  }
  if (m_site) m_site->Release();
  if (m_module) FreeLibrary(m_module);
  releaseBuffers();
  releaseTexture();
  s_players.erase(this);
}

// Without a graph server the buffers are 32-bit; otherwise is32Bit picks 4 or 2 bytes, matching
// the X8R8G8B8 or X1R5G5B5 texture below.
int aFlashPlayer::bytesPerPixel() const { return !m_graphServer || m_graphServer->is32Bit() ? 4 : 2; }

bool aFlashPlayer::loadMovie(const std::string& path, int width, int height) {
  if (!m_flash) return false;
  std::string real = aFileServer::lpSingleton ? aFileServer::lpSingleton->manglePath(path) : path;
  BSTR movie = toBstr(real);
  HRESULT loaded = m_flash->put_Movie(movie);
  SysFreeString(movie);
  // Any result other than S_OK is logged. A success code such as S_FALSE is reported as "played in
  // part".
  if (loaded != S_OK) logMovieReport(path, loaded);
  // Whatever this player's texture shows now is not the new movie.
  s_lastFrame = -1;
  m_flash->GotoFrame(0);
  LONG frames = 0;
  m_flash->get_TotalFrames(&frames);
  // Zero frames counts as a failed load; the old size and buffers are kept.
  if (frames == 0) return false;
  resize(width, height);
  return true;
}

void aFlashPlayer::releaseBuffers() {
  // The DC goes first: a bitmap still selected into a DC cannot be deleted.
  if (m_memoryDC) DeleteDC(m_memoryDC);
  if (m_dib) DeleteObject(m_dib);
  m_memoryDC = nullptr;
  m_dib = nullptr;
  m_dibBits = nullptr;
}

void aFlashPlayer::releaseTexture() {
  if (m_texture) m_texture->Release();
  m_texture = nullptr;
  m_textureFrame = -1;
  m_textureWidth = 0;
  m_textureHeight = 0;
}

bool aFlashPlayer::resize(int width, int height) {
  // The size is stored first, so refreshTexture and update use it even when buffer creation fails
  // below.
  m_width = width;
  m_height = height;
  if (m_oleObject) {
    IOleInPlaceObject* inPlace = nullptr;
    if (SUCCEEDED(m_oleObject->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace))) &&
        inPlace) {
      RECT rect = {0, 0, width, height};
      inPlace->SetObjectRects(&rect, &rect);
      inPlace->Release();
    }
  }

  releaseBuffers();
  // The screen DC serves only as the model for the memory DC and is given back at once.
  HDC screen = GetDC(nullptr);
  m_memoryDC = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A positive height makes the DIB bottom-up, and refreshTexture flips it row by row.
  info.bmiHeader.biHeight = height;  // bottom-up
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = static_cast<WORD>(bytesPerPixel() * 8);
  info.bmiHeader.biCompression = BI_RGB;
  // m_dibBits points into the section's pixels until releaseBuffers deletes it.
  m_dib = CreateDIBSection(m_memoryDC, &info, DIB_RGB_COLORS, &m_dibBits, nullptr, 0);
  if (!m_dib) {
    writeLog("Flashplayer:Failed create bitmap buffer %ix%i", width, height);
    releaseBuffers();
    releaseTexture();
    return false;
  }
  // Selecting the bitmap makes the control's Draw into m_memoryDC land in m_dibBits.
  SelectObject(m_memoryDC, m_dib);

  // Example: a 512x512 texture is kept for a 400x300 movie. A 512x300 one is rebuilt, because 300
  // is not less than 300.
  if (m_texture && width < m_textureWidth && height < m_textureHeight) return true;
  releaseTexture();
  D3DFORMAT format = bytesPerPixel() == 4 ? D3DFMT_X8R8G8B8 : D3DFMT_X1R5G5B5;
  IDirect3DDevice8* device = m_graphServer ? m_graphServer->getDevice() : nullptr;
  // D3DX may round the requested size up, so the real size is read back from level 0 below.
  if (!device || FAILED(D3DXCreateTexture(device, static_cast<UINT>(width), static_cast<UINT>(height), 1, 0, format,
                                          D3DPOOL_MANAGED, &m_texture)) ||
      !m_texture) {
    m_texture = nullptr;
    writeLog("Flashplayer:Failed create empty texture %ix%i", width, height);
    releaseBuffers();
    return false;
  }
  D3DSURFACE_DESC desc{};
  if (FAILED(m_texture->GetLevelDesc(0, &desc))) {
    releaseBuffers();
    releaseTexture();
    return false;
  }
  m_textureWidth = static_cast<int>(desc.Width);
  m_textureHeight = static_cast<int>(desc.Height);
  // A new texture holds nothing yet: the next update must fill it.
  s_lastFrame = -1;
  m_textureFrame = -1;
  return true;
}

void aFlashPlayer::play() {
  if (!m_flash) return;
  m_flash->Play();
  // Clearing the count means the next pause(true) stops the control again.
  m_pauseCount = 0;
}

void aFlashPlayer::stop() {
  if (m_flash) m_flash->StopPlay();
}

void aFlashPlayer::pause(bool paused) {
  if (!m_flash) return;
  if (paused) {
    // Only the step from 0 to 1 stops the control. Example: two pause(true) calls and one
    // pause(false) leave the count at 1 and the movie stopped.
    if (m_pauseCount++ == 0) m_flash->StopPlay();
  } else if (m_pauseCount > 0 && --m_pauseCount == 0) {
    m_flash->Play();
  }
}

int aFlashPlayer::getCurrentFrame() const {
  LONG frame = -1;
  if (!m_flash || FAILED(m_flash->CurrentFrame(&frame))) return -1;
  return static_cast<int>(frame);
}

int aFlashPlayer::getFrameCount() const {
  LONG frames = 0;
  if (!m_flash || FAILED(m_flash->get_TotalFrames(&frames))) return 0;
  return static_cast<int>(frames);
}

bool aFlashPlayer::isPlaying() const {
  if (!m_flash) return false;
  VARIANT_BOOL playing = VARIANT_FALSE;
  m_flash->IsPlaying(&playing);
  return playing != 0;
}

void aFlashPlayer::setLoop(bool loop) {
  if (m_flash) m_flash->put_Loop(loop ? 1 : 0);
}

void aFlashPlayer::setQuality(int quality) {
  if (m_flash) m_flash->put_Quality(quality);
}

void aFlashPlayer::pauseAll(bool paused) {
  // Each player keeps its own count, so a player paused before pauseAll(true) stays paused after
  // pauseAll(false).
  for (aFlashPlayer* player : s_players) player->pause(paused);
}

void aFlashPlayer::refreshTexture() {
  LONG frame = 0;
  if (!m_texture || !m_dibBits || !m_flash || FAILED(m_flash->CurrentFrame(&frame))) return;
  // The frame is recorded before the drawing, and every player's next update compares against it.
  s_lastFrame = frame;
  IViewObject* view = nullptr;
  if (FAILED(m_flash->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&view))) || !view) return;
  RECTL bounds = {0, 0, m_width, m_height};
  // The control paints the frame into the memory DC, and so into the DIB's pixels.
  view->Draw(DVASPECT_CONTENT, 1, nullptr, nullptr, nullptr, m_memoryDC, &bounds, nullptr, nullptr, 0);
  view->Release();
  RECT area = {0, 0, m_width, m_height};
  D3DLOCKED_RECT locked{};
  if (FAILED(m_texture->LockRect(0, &locked, &area, 0))) return;
  // The DIB's first row in memory is the picture's bottom; its rows lie on 4-byte bounds.
  size_t rowBytes = static_cast<size_t>(m_width) * bytesPerPixel();
  // Example: a 301-pixel row at 2 bytes is 602 bytes, padded to a stride of 604; at 4 bytes it is
  // 1204, already aligned.
  size_t dibStride = (rowBytes + 3) & ~size_t(3);
  const auto* dib = static_cast<const uint8_t*>(m_dibBits);
  auto* texture = static_cast<uint8_t*>(locked.pBits);
  // Texture row 0 takes the DIB's last row in memory, which turns the picture upright.
  // locked.Pitch is used for the texture and may differ from the DIB stride.
  for (int row = 0; row < m_height; ++row) {
    std::memcpy(texture + static_cast<size_t>(row) * locked.Pitch, dib + static_cast<size_t>(m_height - 1 - row) * dibStride,
                rowBytes);
  }
  m_texture->UnlockRect(0);
  m_textureFrame = frame;
}

void aFlashPlayer::rewind() {
  if (!m_flash) return;
  m_flash->GotoFrame(0);
  // When the texture already shows frame 0, setting s_lastFrame to 0 lets the next update skip the
  // redraw.
  if (m_textureFrame == 0) {
    s_lastFrame = 0;
  } else {
    refreshTexture();
  }
}

void aFlashPlayer::swapMovie(aFlashPlayer& other) {
  // Only the contents move; s_players still holds both objects, so pauseAll and destruction stay
  // matched.
  std::swap(m_module, other.m_module);
  std::swap(m_site, other.m_site);
  std::swap(m_flash, other.m_flash);
  std::swap(m_oleObject, other.m_oleObject);
  std::swap(m_dibBits, other.m_dibBits);
  std::swap(m_memoryDC, other.m_memoryDC);
  std::swap(m_dib, other.m_dib);
  std::swap(m_texture, other.m_texture);
  std::swap(m_width, other.m_width);
  std::swap(m_height, other.m_height);
  std::swap(m_textureWidth, other.m_textureWidth);
  std::swap(m_textureHeight, other.m_textureHeight);
  std::swap(m_pauseCount, other.m_pauseCount);
  std::swap(m_textureFrame, other.m_textureFrame);
  // Example: if the texture now taken shows frame 12 and the movie is still at 12, the next update
  // skips the refresh.
  s_lastFrame = m_textureFrame;
}

void aFlashPlayer::update(float x, float y, const aRect& source, uint32_t color, const float* scale, float rotation,
                          const float* centre) {
  if (!m_texture || !m_dibBits) return;
  LONG frame = 0;
  if (m_flash && SUCCEEDED(m_flash->CurrentFrame(&frame)) && frame != s_lastFrame) refreshTexture();

  // A skipped frame still refreshes the texture; only the drawing is left out.
  if (!m_graphServer || m_graphServer->isFrameSkipped() || !m_graphServer->getSprite()) return;
  uint32_t drawColor = m_graphServer->modulateColor(color);
  RECT rect = {source.x, source.y, source.x + source.width, source.y + source.height};
  D3DXVECTOR2 scaling = scale ? D3DXVECTOR2{scale[0], scale[1]} : D3DXVECTOR2{1.0f, 1.0f};
  // The centre is given in source pixels and scaled with the sprite. Example: a 200x100 source at
  // scale 2 turns about (200, 100) by default.
  D3DXVECTOR2 rotationCentre =
      centre ? D3DXVECTOR2{centre[0] * scaling.x, centre[1] * scaling.y}
             : D3DXVECTOR2{source.width * scaling.x * kDefaultCentreFactor, source.height * scaling.y * kDefaultCentreFactor};
  D3DXVECTOR2 translation = {x, y};
  m_graphServer->getSprite()->Draw(m_texture, &rect, &scaling, &rotationCentre, rotation, &translation, drawColor);
}
