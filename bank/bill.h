// Bill: one visitor's utility bill as the billing counter shows and settles it.
#pragma once
#include <string>
#include <utility>

namespace game {

struct Bill {
  std::string consumerName;
  std::string id;
  std::string type;
  int amount = 0;
  std::string status = "unpaid";

  Bill() = default;
  Bill(std::string consumerName_, std::string id_, std::string type_, int amount_)
      : consumerName(std::move(consumerName_)), id(std::move(id_)), type(std::move(type_)), amount(amount_) {}
};

}  // namespace game
