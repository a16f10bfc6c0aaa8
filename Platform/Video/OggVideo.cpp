/*
 * Splits an Ogg file held in memory into its streams and decodes the Theora pictures and, on
 * request, the Vorbis sound. Open reads the headers, checks sizes and rates, and works out the
 * duration; NextFrame and ReadAudio then pull data as they need it. Both use up the packets queued
 * for their own stream before they call ReadPage, which moves one shared read position through the
 * bytes, and PageIn, which queues the page with its stream, so what one side reads past is kept
 * for the other. ConvertPicture turns the latest frame into BGRA and so needs an earlier
 * NextFrame.
 */
#include "Video/OggVideo.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

constexpr int kMaxPicture = 4096;
constexpr size_t kFeedBytes = 16384;

uint32_t Le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// The granule position of the last whole, checksummed page of the stream, or -1.
int64_t LastGranule(const std::string& bytes, uint32_t serial) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  // 27 bytes is the fixed part of a page header; with fewer, the unsigned subtraction below would
  // wrap.
  if (size < 27) return -1;
  // Walks backwards from the last place a header could fit, so the first page that passes is the
  // last in the file. With 100 bytes, i starts at 73.
  for (size_t i = size - 27 + 1; i-- > 0;) {
    // "OggS" may also turn up by chance inside packet data, so the version, serial number, lengths
    // and checksum must all agree before a hit counts.
    if (std::memcmp(data + i, "OggS", 4) != 0 || data[i + 4] != 0) continue;
    if (Le32(data + i + 14) != serial) continue;
    const size_t segments = data[i + 26];
    if (i + 27 + segments > size) continue;
    size_t body = 0;
    // The segment table holds one length byte per segment; their sum is the size of the body.
    for (size_t s = 0; s < segments; ++s) body += data[i + 27 + s];
    if (i + 27 + segments + body > size) continue;
    // ogg_page_checksum_set writes the checksum into the header, so it works on a copy and the
    // shared bytes stay as they are. The body is only read, which is what makes the const_cast
    // below acceptable.
    std::vector<unsigned char> header(data + i, data + i + 27 + segments);
    const uint32_t stored = Le32(header.data() + 22);
    ogg_page page;
    page.header = header.data();
    page.header_len = static_cast<long>(header.size());
    page.body = const_cast<unsigned char*>(data + i + 27 + segments);
    page.body_len = static_cast<long>(body);
    ogg_page_checksum_set(&page);
    if (Le32(header.data() + 22) != stored) continue;
    const int64_t granule = ogg_page_granulepos(&page);
    // A granule of -1 marks a page on which no packet ends; the search goes on to an earlier one.
    if (granule >= 0) return granule;
  }
  return -1;
}

inline uint8_t Clamp255(int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

}  // namespace

// The library state behind one open file. The mHave... flags and mVorbisReady record which parts
// were set up, so the destructor can run after Open gives up at any step.
struct COggVideoDecoder::Impl {
  std::shared_ptr<const std::string> mBytes;
  // Bytes of mBytes already handed to mSync. It only grows, so reading goes forward and never
  // back.
  size_t mFed = 0;
  ogg_sync_state mSync;
  ogg_stream_state mTheoraStream;
  ogg_stream_state mVorbisStream;
  bool mHaveTheora = false;
  bool mHaveVorbis = false;
  bool mTheoraEos = false;
  bool mVorbisEos = false;
  // While false, PageIn drops the sound pages instead of queueing them.
  bool mUseAudio = false;
  th_info mTheoraInfo;
  th_comment mTheoraComment;
  th_setup_info* mSetup = nullptr;
  th_dec_ctx* mDecoder = nullptr;
  vorbis_info mVorbisInfo;
  vorbis_comment mVorbisComment;
  vorbis_dsp_state mVorbisDsp;
  vorbis_block mVorbisBlock;
  bool mVorbisReady = false;
  // Plane descriptions filled in by the decoder. The pixels belong to mDecoder, so they last no
  // longer than it does.
  th_ycbcr_buffer mFrame;
  bool mHaveFrame = false;

  Impl() {
    ogg_sync_init(&mSync);
    th_info_init(&mTheoraInfo);
    th_comment_init(&mTheoraComment);
    vorbis_info_init(&mVorbisInfo);
    vorbis_comment_init(&mVorbisComment);
  }
  // The Vorbis block and DSP state go before the vorbis_info they were built on. Stream states are
  // cleared only if Open took them over.
  ~Impl() {
    if (mVorbisReady) {
      vorbis_block_clear(&mVorbisBlock);
      vorbis_dsp_clear(&mVorbisDsp);
    }
    if (mHaveVorbis) ogg_stream_clear(&mVorbisStream);
    vorbis_comment_clear(&mVorbisComment);
    vorbis_info_clear(&mVorbisInfo);
    if (mDecoder) th_decode_free(mDecoder);
    if (mSetup) th_setup_free(mSetup);
    if (mHaveTheora) ogg_stream_clear(&mTheoraStream);
    th_comment_clear(&mTheoraComment);
    th_info_clear(&mTheoraInfo);
    ogg_sync_clear(&mSync);
  }

  // The next whole page; false at the end of the bytes. Damaged stretches are skipped.
  bool ReadPage(ogg_page& page) {
    for (;;) {
      const int got = ogg_sync_pageout(&mSync, &page);
      if (got == 1) return true;
      // A negative result means bytes were skipped to find a page start; asking again continues
      // from there. Zero means more input is needed.
      if (got < 0) continue;
      if (mFed >= mBytes->size()) return false;
      const size_t take = std::min(kFeedBytes, mBytes->size() - mFed);
      char* buffer = ogg_sync_buffer(&mSync, static_cast<long>(take));
      if (!buffer) return false;
      std::memcpy(buffer, mBytes->data() + mFed, take);
      ogg_sync_wrote(&mSync, static_cast<long>(take));
      mFed += take;
    }
  }

  // ogg_stream_pagein refuses a page with another serial number, so trying the streams in turn
  // sorts the pages. Pages of streams that were not taken fall through and are dropped.
  void PageIn(ogg_page& page) {
    if (mHaveTheora && ogg_stream_pagein(&mTheoraStream, &page) == 0) {
      if (ogg_page_eos(&page)) mTheoraEos = true;
    } else if (mHaveVorbis && mUseAudio && ogg_stream_pagein(&mVorbisStream, &page) == 0) {
      if (ogg_page_eos(&page)) mVorbisEos = true;
    }
  }
};

COggVideoDecoder::~COggVideoDecoder() = default;

std::unique_ptr<COggVideoDecoder> COggVideoDecoder::Open(std::shared_ptr<const std::string> bytes, bool withAudio,
                                                         std::string& error) {
  if (!bytes || bytes->empty()) {
    error = "empty file";
    return nullptr;
  }
  std::unique_ptr<COggVideoDecoder> self(new COggVideoDecoder());
  self->mImpl = std::make_unique<Impl>();
  Impl& d = *self->mImpl;
  d.mBytes = std::move(bytes);
  d.mUseAudio = true;  // the headers of a sound track are read in any case

  // The streams' first pages; the first Theora and the first Vorbis stream are taken.
  ogg_page page;
  int theoraHeaders = 0, vorbisHeaders = 0;
  for (;;) {
    if (!d.ReadPage(page)) break;
    // All first pages stand at the start of an Ogg file, so the first ordinary page ends the
    // search. It already carries data and must be queued, or its packets would be lost.
    if (!ogg_page_bos(&page)) {
      d.PageIn(page);
      break;
    }
    ogg_stream_state test;
    ogg_stream_init(&test, ogg_page_serialno(&page));
    ogg_stream_pagein(&test, &page);
    ogg_packet packet;
    bool kept = false;
    if (ogg_stream_packetout(&test, &packet) == 1) {
      // The header readers double as format tests: a packet that isn't Theora is then offered to
      // Vorbis.
      if (!d.mHaveTheora && th_decode_headerin(&d.mTheoraInfo, &d.mTheoraComment, &d.mSetup, &packet) > 0) {
        // The copy takes over the buffers that test points to, so test is cleared only when it
        // wasn't kept; clearing it as well would free them twice.
        std::memcpy(&d.mTheoraStream, &test, sizeof(test));
        d.mHaveTheora = kept = true;
        theoraHeaders = 1;
      } else if (!d.mHaveVorbis && vorbis_synthesis_headerin(&d.mVorbisInfo, &d.mVorbisComment, &packet) == 0) {
        std::memcpy(&d.mVorbisStream, &test, sizeof(test));
        d.mHaveVorbis = kept = true;
        vorbisHeaders = 1;
      }
    }
    if (!kept) ogg_stream_clear(&test);
  }
  if (!d.mHaveTheora) {
    error = "no Theora video stream";
    return nullptr;
  }
  // The remaining header packets.
  while (theoraHeaders < 3 || (d.mHaveVorbis && vorbisHeaders < 3)) {
    ogg_packet packet;
    bool progressed = false;
    while (theoraHeaders < 3) {
      const int got = ogg_stream_packetout(&d.mTheoraStream, &packet);
      if (got == 0) break;
      if (got < 0 || th_decode_headerin(&d.mTheoraInfo, &d.mTheoraComment, &d.mSetup, &packet) <= 0) {
        error = "broken Theora headers";
        return nullptr;
      }
      ++theoraHeaders;
      progressed = true;
    }
    // This runs without regard to withAudio, so a broken sound header makes Open fail even if only
    // pictures are wanted.
    while (d.mHaveVorbis && vorbisHeaders < 3) {
      const int got = ogg_stream_packetout(&d.mVorbisStream, &packet);
      if (got == 0) break;
      if (got < 0 || vorbis_synthesis_headerin(&d.mVorbisInfo, &d.mVorbisComment, &packet) != 0) {
        error = "broken Vorbis headers";
        return nullptr;
      }
      ++vorbisHeaders;
      progressed = true;
    }
    if (progressed) continue;
    if (!d.ReadPage(page)) {
      error = "file ends inside the headers";
      return nullptr;
    }
    d.PageIn(page);
  }

  const th_info& ti = d.mTheoraInfo;
  // Theora codes frames in whole 16-pixel blocks, so the frame may exceed the picture limit by up
  // to 16. The picture must lie inside the frame, since ConvertPicture reads at these offsets with
  // no further checks.
  if (ti.pic_width == 0 || ti.pic_height == 0 || ti.pic_width > kMaxPicture || ti.pic_height > kMaxPicture ||
      ti.frame_width > kMaxPicture + 16 || ti.frame_height > kMaxPicture + 16 ||
      ti.pic_x + ti.pic_width > ti.frame_width || ti.pic_y + ti.pic_height > ti.frame_height) {
    error = "picture size out of range";
    return nullptr;
  }
  if (ti.fps_numerator == 0 || ti.fps_denominator == 0) {
    error = "no frame rate";
    return nullptr;
  }
  const double fps = static_cast<double>(ti.fps_numerator) / ti.fps_denominator;
  if (!(fps >= 1.0 && fps <= 240.0)) {
    error = "frame rate out of range";
    return nullptr;
  }
  if (ti.pixel_fmt != TH_PF_420 && ti.pixel_fmt != TH_PF_422 && ti.pixel_fmt != TH_PF_444) {
    error = "unknown pixel format";
    return nullptr;
  }
  d.mDecoder = th_decode_alloc(&d.mTheoraInfo, d.mSetup);
  // The setup data is needed only to create the decoder. Setting the pointer to null keeps the
  // destructor from freeing it again.
  th_setup_free(d.mSetup);
  d.mSetup = nullptr;
  if (!d.mDecoder) {
    error = "Theora decoder refused the headers";
    return nullptr;
  }

  SVideoInfo& info = self->mInfo;
  info.mWidth = static_cast<int>(ti.pic_width);
  info.mHeight = static_cast<int>(ti.pic_height);
  info.mFps = fps;
  const int64_t lastVideo = LastGranule(*d.mBytes, static_cast<uint32_t>(d.mTheoraStream.serialno));
  // th_granule_frame counts from 0, hence the + 1: a last index of 299 means 300 frames, or 10
  // seconds at 30 fps.
  if (lastVideo >= 0) info.mFrameCount = th_granule_frame(d.mDecoder, lastVideo) + 1;
  info.mDuration = static_cast<double>(info.mFrameCount) / fps;

  const bool audioUsable = d.mHaveVorbis && d.mVorbisInfo.channels >= 1 && d.mVorbisInfo.channels <= 8 &&
                           d.mVorbisInfo.rate >= 1000 && d.mVorbisInfo.rate <= 192000;
  if (audioUsable && withAudio && vorbis_synthesis_init(&d.mVorbisDsp, &d.mVorbisInfo) == 0) {
    vorbis_block_init(&d.mVorbisDsp, &d.mVorbisBlock);
    d.mVorbisReady = true;
    info.mHasAudio = true;
    info.mAudioChannels = d.mVorbisInfo.channels;
    info.mAudioRate = static_cast<int>(d.mVorbisInfo.rate);
    const int64_t lastAudio = LastGranule(*d.mBytes, static_cast<uint32_t>(d.mVorbisStream.serialno));
    // A Vorbis granule counts samples per channel, so dividing by the rate gives seconds. The
    // longer of sound and picture sets the duration.
    if (lastAudio > 0) info.mDuration = std::max(info.mDuration, static_cast<double>(lastAudio) / info.mAudioRate);
    self->mAudioEnded = false;
  } else {
    d.mUseAudio = false;  // its pages are no longer kept
    // Throws away sound packets queued while the headers were read; the stream itself stays set up
    // for the destructor to clear.
    if (d.mHaveVorbis) ogg_stream_reset(&d.mVorbisStream);
  }
  return self;
}

// Decodes one video packet per call. Queued packets are used up before the end flag is looked at,
// so the frames on the last page are still delivered.
COggVideoDecoder::EResult COggVideoDecoder::NextFrame(std::string& error) {
  Impl& d = *mImpl;
  for (;;) {
    ogg_packet packet;
    const int got = ogg_stream_packetout(&d.mTheoraStream, &packet);
    if (got < 0) continue;  // a gap in the stream; the next packet follows
    if (got == 1) {
      ogg_int64_t granule = -1;
      const int result = th_decode_packetin(d.mDecoder, &packet, &granule);
      if (result == 0) {
        if (th_decode_ycbcr_out(d.mDecoder, d.mFrame) != 0) {
          error = "no picture from the decoder";
          return EResult::Error;
        }
        d.mHaveFrame = true;
      } else if (result != TH_DUPFRAME) {
        error = "broken video packet";
        return EResult::Error;
      }
      ++mDecoded;
      return EResult::Frame;
    }
    if (d.mTheoraEos) return EResult::End;
    ogg_page page;
    if (!d.ReadPage(page)) return EResult::End;
    d.PageIn(page);
  }
}

// Returns the number of sample frames, at most maxFrames, with the channels interleaved: 512
// frames of stereo fill 1024 floats. Samples beyond maxFrames wait in the decoder for the next
// call. Zero means the sound has ended, is not in use, or maxFrames was not positive.
int COggVideoDecoder::ReadAudio(std::vector<float>& samples, int maxFrames) {
  Impl& d = *mImpl;
  samples.clear();
  if (!d.mVorbisReady || mAudioEnded || maxFrames <= 0) return 0;
  for (;;) {
    float** pcm = nullptr;
    const int ready = vorbis_synthesis_pcmout(&d.mVorbisDsp, &pcm);
    if (ready > 0) {
      const int take = std::min(ready, maxFrames);
      const int channels = mInfo.mAudioChannels;
      samples.resize(static_cast<size_t>(take) * channels);
      for (int f = 0; f < take; ++f)
        for (int c = 0; c < channels; ++c) samples[static_cast<size_t>(f) * channels + c] = pcm[c][f];
      // Tells the decoder how much was taken; without it the next call would return the same
      // samples.
      vorbis_synthesis_read(&d.mVorbisDsp, take);
      return take;
    }
    ogg_packet packet;
    const int got = ogg_stream_packetout(&d.mVorbisStream, &packet);
    if (got < 0) continue;
    if (got == 1) {
      // A packet that fails to decode is skipped and reading goes on with the next one.
      if (vorbis_synthesis(&d.mVorbisBlock, &packet) == 0) vorbis_synthesis_blockin(&d.mVorbisDsp, &d.mVorbisBlock);
      continue;
    }
    ogg_page page;
    if (d.mVorbisEos || !d.ReadPage(page)) {
      // Stays set, so later calls return at once.
      mAudioEnded = true;
      return 0;
    }
    d.PageIn(page);
  }
}

// Writes mHeight rows of mWidth BGRA pixels, pitch bytes apart, into the caller's buffer. Before
// the first decoded frame it leaves the buffer untouched.
void COggVideoDecoder::ConvertPicture(uint8_t* bgra, int pitch) const {
  const Impl& d = *mImpl;
  if (!d.mHaveFrame || !bgra) return;
  const th_info& ti = d.mTheoraInfo;
  // The low two bits of pixel_fmt say where chroma has full resolution: 4:2:0 is 0 and halves both
  // directions, 4:2:2 is 2 and halves only the width, 4:4:4 is 3 and halves neither.
  const int xdec = (ti.pixel_fmt & 1) ? 0 : 1;
  const int ydec = (ti.pixel_fmt & 2) ? 0 : 1;
  const int px = static_cast<int>(ti.pic_x), py = static_cast<int>(ti.pic_y);
  const int w = mInfo.mWidth, h = mInfo.mHeight;
  const th_img_plane& yp = d.mFrame[0];
  const th_img_plane& up = d.mFrame[1];
  const th_img_plane& vp = d.mFrame[2];
  // BT.601, studio range, in 8.8 fixed point.
  for (int y = 0; y < h; ++y) {
    const uint8_t* Y = yp.data + static_cast<ptrdiff_t>(py + y) * yp.stride + px;
    const uint8_t* U = up.data + static_cast<ptrdiff_t>((py + y) >> ydec) * up.stride;
    const uint8_t* V = vp.data + static_cast<ptrdiff_t>((py + y) >> ydec) * vp.stride;
    uint8_t* out = bgra + static_cast<ptrdiff_t>(y) * pitch;
    // Fast path: two neighbouring pixels share a chroma sample, so its terms are worked out once
    // per pair. An odd px would put the pairs out of step with the chroma samples, so that case
    // takes the general loop.
    if (xdec == 1 && (px & 1) == 0) {
      const uint8_t* Uc = U + (px >> 1);
      const uint8_t* Vc = V + (px >> 1);
      const int pairs = w >> 1;
      for (int i = 0; i < pairs; ++i) {
        const int d0 = Uc[i] - 128, e0 = Vc[i] - 128;
        // The 128 rounds the later shift by 8. With neutral chroma, Y = 235 gives (219 * 298 +
        // 128) >> 8 = 255 and Y = 16 gives 0.
        const int r = 409 * e0 + 128, g = -100 * d0 - 208 * e0 + 128, b = 516 * d0 + 128;
        const int c0 = (Y[2 * i] - 16) * 298, c1 = (Y[2 * i + 1] - 16) * 298;
        uint8_t* o = out + 8 * i;
        o[0] = Clamp255((c0 + b) >> 8);
        o[1] = Clamp255((c0 + g) >> 8);
        o[2] = Clamp255((c0 + r) >> 8);
        o[3] = 255;
        o[4] = Clamp255((c1 + b) >> 8);
        o[5] = Clamp255((c1 + g) >> 8);
        o[6] = Clamp255((c1 + r) >> 8);
        o[7] = 255;
      }
      // An odd width leaves one pixel without a partner: with w = 5 the pairs cover 0 to 3, and
      // pixel 4 uses chroma sample 2.
      if (w & 1) {
        const int x = w - 1;
        const int c = (Y[x] - 16) * 298, dd = Uc[x >> 1] - 128, e = Vc[x >> 1] - 128;
        uint8_t* o = out + 4 * x;
        o[0] = Clamp255((c + 516 * dd + 128) >> 8);
        o[1] = Clamp255((c - 100 * dd - 208 * e + 128) >> 8);
        o[2] = Clamp255((c + 409 * e + 128) >> 8);
        o[3] = 255;
      }
      continue;
    }
    for (int x = 0; x < w; ++x) {
      // px is added before the shift, so an odd picture offset still picks the right chroma
      // sample: px = 1, x = 1 gives sample 1 at half width.
      const int cx = (px + x) >> xdec;
      const int c = (Y[x] - 16) * 298, dd = U[cx] - 128, e = V[cx] - 128;
      uint8_t* o = out + 4 * x;
      o[0] = Clamp255((c + 516 * dd + 128) >> 8);
      o[1] = Clamp255((c - 100 * dd - 208 * e + 128) >> 8);
      o[2] = Clamp255((c + 409 * e + 128) >> 8);
      o[3] = 255;
    }
  }
}

}  // namespace platform
