/*
 * Opens libcurl at run time and fills a table of its functions, all or nothing: one missing symbol
 * or a failed global initialisation leaves no table. Curl() does this on its first call and gives
 * later callers the same outcome, so a failed load is not tried again.
 */
#include "platform/host/curl_library.h"

#include <dlfcn.h>

#include <optional>
#include <type_traits>

namespace velora::platform {
namespace {

std::optional<CurlLibrary> Load() {
  void* library = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!library) return std::nullopt;
  bool complete = true;
  // Takes the pointer type from the variable it fills, so each function keeps the type declared in
  // curl.h. A missing symbol clears complete for good.
  auto bind = [&](auto& function, const char* name) {
    function =
        reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(library, name));
    complete = complete && function != nullptr;
  };
  CurlLibrary curl{};
  bind(curl.easy_init, "curl_easy_init");
  bind(curl.easy_setopt, "curl_easy_setopt");
  bind(curl.easy_getinfo, "curl_easy_getinfo");
  bind(curl.easy_cleanup, "curl_easy_cleanup");
  bind(curl.easy_strerror, "curl_easy_strerror");
  bind(curl.multi_init, "curl_multi_init");
  bind(curl.multi_add_handle, "curl_multi_add_handle");
  bind(curl.multi_perform, "curl_multi_perform");
  bind(curl.multi_poll, "curl_multi_poll");
  bind(curl.multi_info_read, "curl_multi_info_read");
  bind(curl.multi_remove_handle, "curl_multi_remove_handle");
  bind(curl.multi_cleanup, "curl_multi_cleanup");
  bind(curl.share_init, "curl_share_init");
  bind(curl.share_setopt, "curl_share_setopt");
  bind(curl.share_cleanup, "curl_share_cleanup");
  bind(curl.slist_append, "curl_slist_append");
  bind(curl.slist_free_all, "curl_slist_free_all");
  bind(curl.url, "curl_url");
  bind(curl.url_set, "curl_url_set");
  bind(curl.url_get, "curl_url_get");
  bind(curl.url_cleanup, "curl_url_cleanup");
  bind(curl.free, "curl_free");
  decltype(&curl_global_init) globalInit = nullptr;
  bind(globalInit, "curl_global_init");
  // complete is tested first because globalInit may be null when a symbol was missing.
  if (!complete || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return std::nullopt;
  return curl;
}

}  // namespace

const CurlLibrary* Curl() {
  // Initialised once even when several threads arrive together.
  static const std::optional<CurlLibrary> library = Load();
  return library ? &*library : nullptr;
}

}  // namespace velora::platform
