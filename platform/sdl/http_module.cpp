// The network module's entry point: the only symbol CurlHttp looks up.
#include "curl_transfers.hpp"

extern "C" __attribute__((visibility("default"))) lumora::sdl::HttpTransfers* lumora_make_http_transfers(
    const lumora::sdl::HttpOptions* options) {
  return new lumora::sdl::CurlTransfers(*options);
}
