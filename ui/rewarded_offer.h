// RewardedOffer: the one flow of every HUD offer paid by a rewarded video: the connectivity check
// and its no-internet panel, the offer's analytics events, the video through the ads facade, and on
// failure the facade's message on the message line.
#pragma once
#include <functional>
#include <string>

namespace engine {
class Behaviour;
}

namespace game {

struct RewardedOffer {
  using Response = std::function<void(const std::string&)>;
  // With a no-internet event the offer needs the network: offline it sends the event, opens the
  // no-internet panel and asks for no video. Null events are not sent.
  const char* noNetEvent = nullptr;
  const char* watchEvent = nullptr;
  const char* failEvent = nullptr;
  Response success;  // the offer's own success steps
  Response failure;  // the offer's own failure steps, before the message shows
};

// Neither answer runs once `caller` is gone. False when nothing was asked for (offline).
bool ShowRewardedOffer(engine::Behaviour* caller, RewardedOffer offer);

}  // namespace game
