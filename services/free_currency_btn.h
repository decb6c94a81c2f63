// InAppBtn and FreeCurrencyBtn: an offer's button in the offers tab; the free currency button is
// paid by one rewarded video and shows what it granted.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "core/ui_label.h"

namespace game {

struct InAppProduct;

class InAppBtn : public engine::Behaviour {
 public:
  UiLabel headingTxt{true};
  UiLabel rewardDesc{true};
  engine::Ref<engine::Image> displayImg;
  const InAppProduct* productToBuy = nullptr;

  void ReadFields(engine::FieldReader& f) override;

  virtual void OnInitializeIAPBtn(const InAppProduct&) {}
  virtual void OnSuccessPurchase() {}
};

class FreeCurrencyBtn : public InAppBtn {
 public:
  void Start() override;
  void OnInitializeIAPBtn(const InAppProduct& product) override;
  void OnSuccessPurchase() override;
  void OnPressPurchase();
};

}  // namespace game
