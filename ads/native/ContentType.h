/*
 * Compile-time C strings that can be passed directly as Content-Type header values; the JSON one
 * labels the body of the client's JSON POST, and two of the form types carry their charset as a
 * parameter.
 */
#pragma once
// Media types the native-ad HTTP client names.
namespace RavoAds::ContentType {

inline constexpr const char* Text_Plain = "text/plain";
inline constexpr const char* Application_Json = "application/json";
inline constexpr const char* Application_Octet_Stream = "application/octet-stream";
inline constexpr const char* Www_Form_Urlencoded = "application/x-www-form-urlencoded";
inline constexpr const char* Www_Form_GB2312 = "application/x-www-form-urlencoded;charset=gb2312";
inline constexpr const char* Www_Form_Utf8 = "application/x-www-form-urlencoded;charset=utf-8";
inline constexpr const char* Multipart_Form_Data = "multipart/form-data";

}  // namespace RavoAds::ContentType
