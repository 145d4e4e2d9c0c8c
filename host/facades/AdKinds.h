#pragma once
// The kinds that the ad facades and the service buttons name.

#include <cstdint>

namespace host {

// What Show adds; its only use is as Show's argument.
enum class Addition : std::int32_t { 宝箱 = 0 }; // treasure box

// The service buttons (flags): close the account, more great content, contact customer service,
// privacy policy. They ask for CleanPackageData, MoreWonderful, ContactCustomerService and
// PrivacyPolicy.
enum class BtnType : std::int32_t { 注销账号 = 1, 更多精彩 = 2, 联系客服 = 4, 隐私政策 = 8 };

} // namespace host
