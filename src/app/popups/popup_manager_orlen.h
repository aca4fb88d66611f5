// The popup registry of one scene: the shop, offers, quests, events, hangar, settings and top panels, and the
// toast with which screens answer a button. Its popups are its children and go with the scene.
#pragma once

#include <string>

#include "app/popups/popup_arguments.h"
#include "app/popups/popup_cache.h"
#include "core/device_types.h"
#include "core/singleton.h"

namespace korvane {

// In a scene without one, every operation does nothing and no popup is active.
class PopupManagerOrlen : public Singleton<PopupManagerOrlen> {
 public:
  static constexpr float kToastSeconds = 1.31f;
  static constexpr float kToastDelay = 0.1f;

  static void Describe(Schema<PopupManagerOrlen>& s);

  // Empty for a key without a template. The first Show of the shop or the quests only prepares them.
  static Ref<Object> Show(PopupKey key);
  // Gives a popup its first Show unless it has had it, so it never reveals the shop or the quests.
  static void Prepare(PopupKey key);
  // Builds it hidden, unless it is built; see PopupCache::Ready.
  static void Ready(PopupKey key);
  static void Hide(PopupKey key);
  static bool IsActive(PopupKey key);
  // Shown or hidden; empty where it is not alive.
  static Ref<Object> Find(PopupKey key);
  // Lifts a popup over the others until it closes.
  static void ChangeDepth(PopupKey key);
  // The level-start popup of a mode, over which the hangar has to be lifted.
  static bool IsModeLevelPopupActive();

  POPUP(POPUP_SHOW_ITEM_REWARD, "item_reward", ShowItemRewardPopup, HideItemRewardPopup,
        IsActiveItemRewardPopup);
  POPUP(PANEL_COIN_GEM_TOP, "panel_coin_gem_top", ShowPanelCoinGem, HidePanelCoinGem, IsActivePanelCoinGem);
  POPUP(PANEL_BTN_VIDEO_TOP, "panel_btn_video_top", ShowPanelBtnVideoTop, HidePanelBtnVideoTop,
        IsActivePanelBtnVideoTop);
  POPUP(PANEL_BTN_PACK_TOP, "panel_btn_pack_top", ShowPanelBtnPackTop, HidePanelBtnPackTop,
        IsActivePanelBtnPackTop);
  POPUP(POPUP_CARD_PACK, "card_pack", ShowCardPackPopup, HideCardPackPopup, IsActiveCardPackPopup);
  POPUP(POPUP_3PACK, "three_pack", Show3PackPopup, Hide3PackPopup, IsActive3PackPopup);
  POPUP(POPUP_SHOP, "shop", ShowShopPopup, HideShopPopup, IsActiveShopPopup);
  POPUP(POPUP_QA, "quests", ShowQAPopup, HideQAPopup, IsActiveQAPopup);
  POPUP(POPUP_VIDEO_ENDGAME, "video_endgame", ShowVideoEndgamePopup, HideVideoEndgamePopup,
        IsActiveVideoEndgamePopup);
  POPUP(POPUP_EXIT_GAME, "exit_game", ShowExitGamePopup, HideExitGamePopup, IsActiveExitGamePopup);
  POPUP(POPUP_SETTING, "setting", ShowSettingPopup, HideSettingPopup, IsActiveSettingPopup);
  POPUP(POPUP_GIFTCODE, "giftcode", ShowGiftCodePopup, HideGiftCodePopup, IsActiveGiftCodePopup);
  POPUP(POPUP_RATE, "rate", ShowRatePopup, HideRatePopup, IsActiveRatePopup);
  POPUP(POPUP_SELECT_LEVEL, "select_level", ShowSelectLevelPopup, HideSelectLevelPopup,
        IsActiveSelectLevelPopup);
  POPUP(POPUP_PUSH_SALE_INFINITY_PACK, "push_sale_infinity_pack", ShowPopupPushInfinityPack,
        HidePopupPushInfinityPack, IsActivePopupPushInfinityPack);
  POPUP(POPUP_PUSH_SALE_TICKET_LUCKYWHEEL, "push_sale_ticket_luckywheel", ShowPopupPushTicketLuckyPack,
        HidePopupPushTicketLuckyPack, IsActivePopupPushTicketLuckyPack);
  POPUP(POPUP_CALLING_BACKUP, "calling_backup", ShowCallingBackUpPopup, HideCallingBackUpPopup,
        IsActiveCallingBackUpPopup);
  POPUP(POPUP_LOADING_PURCHASE, "loading_purchase", ShowPopupLoadingPurchase, HidePopupLoadingPurchase,
        IsActivePopupLoadingPurchase);
  POPUP(POPUP_ROYALTY, "royalty", ShowRoyaltyPopup, HideRoyaltyPopup, IsActiveRoyaltyPopup);
  POPUP(POPUP_EVENT, "event", ShowEventPopup, HideEventPopup, IsActiveEventPopup);
  POPUP(POPUP_ROTATE_EVENT, "rotate_event", ShowRotateEventPopup, HideRotateEventPopup,
        IsActiveRotateEventPopup);
  POPUP(POPUP_RANK_REWARDS_EVENT, "rank_rewards_event", ShowRankRewardsEventPopup, HideRankRewardsEventPopup,
        IsActiveRankRewardsEventPopup);
  POPUP(POPUP_BUY_EVENT_ITEM, "buy_event_item", ShowBuyEventItemPopup, HideBuyEventItemPopup,
        IsActiveBuyEventItemPopup);
  POPUP(POPUP_NOTIFI_FINISH_EVENT, "notifi_finish_event", ShowNotifiFinishEventPopup,
        HideNotifiFinishEventPopup, IsActiveNotifiFinishEventPopup);
  POPUP(POPUP_ENGINE_3_PACK, "engine_3_pack", ShowEngine3PackPopup, HideEngine3PackPopup,
        IsActiveEngine3PackPopup);

  POPUP_WITH_DATA(POPUP_SELECT_AIRCRAFT, "hangar_aircraft", HideSelectAircraftPopup,
                  IsActiveSelectAircraftPopup);
  POPUP_WITH_DATA(POPUP_SELECT_WINGMAN, "hangar_wingman", HideSelectWingmanPopup, IsActiveSelectWingmanPopup);
  POPUP_WITH_DATA(POPUP_SELECT_WING, "hangar_wing", HideSelectWingPopup, IsActiveSelectWingPopup);
  POPUP_WITH_DATA(POPUP_QUEST_OPEN_IAP, "quest_open_iap", HideQuestOpenIAPPopup, IsActiveQuestOpenIAPPopup);
  POPUP_WITH_DATA(POPUP_SALE_GOLD_GEM, "sale_gold_gem", HidePopupSaleGoldGem, IsActivePopupSaleGoldGem);
  POPUP_WITH_DATA(POPUP_PUSH_SALE_AIRCRAFT, "push_sale_aircraft", HidePopupSaleAircraft,
                  IsActivePopupSaleAircraft);
  POPUP_WITH_DATA(POPUP_ITEM_INFO, "item_info", HideItemInfoPopup, IsActiveItemInfoPopup);
  POPUP_WITH_DATA(POPUP_NOTICE_IN_TRIAL, "notice_in_trial", HideNoticeInTrialPopup,
                  IsActiveNoticeInTrialPopup);
  POPUP_WITH_DATA(POPUP_STAR_CHEST, "star_chest", HideStarChestPopup, IsActiveStarChestPopup);
  POPUP_WITH_DATA(POPUP_OPEN_URL, "open_url", HidePopupOpenUrl, IsActivePopupOpenUrl);

  // Each hands its arguments, in this order, to the popup's OpensWith.
  static void ShowSelectAircraftPopup(OpenSelectFromType fromType, bool needToLoadFromTry = false);
  static void ShowSelectWingmanPopup(WingmanPosType wingmanPosType, OpenSelectFromType fromType,
                                     bool needToLoadFromTry = false);
  static void ShowSelectWingPopup(OpenSelectFromType fromType, bool needToLoadFromTry = false);
  static void ShowQuestOpenIAPPopup(ResourceType type);
  static void ShowPopupSaleGoldGem(const std::string& typeShow, int index);
  static void ShowPopupSaleAircraft(int percentSale, int indexAircraft);
  static void ShowItemInfoPopup(const std::string& type, int quantity);
  static void ShowItemInfoPopup(EngineRarity rarity, int starLevel, int quantity, const std::string& id = {});
  static void ShowNoticeInTrialAircraftPopup(AircraftTypeEnum aircraftType);
  static void ShowNoticeInTrialWingmanPopup(WingmanTypeEnum wingmanType, WingmanPosType posType);
  static void ShowNoticeInTrialWingPopup(WingTypeEnum wingName);
  static void ShowStarChestPopup(int currentWorld, int indexChest, int totalStarWorld,
                                 const std::string& starSpriteName, const std::string& chestSpriteName);
  static void ShowStarChestPopupExtra(int currentWorld, int totalStarExtra, const std::string& starSpriteName,
                                      const std::string& chestSpriteName);
  static void ShowPopupOpenURL(const std::string& url, int type, int amount, const std::string& message);
  static void SetDataCardPackPopup(int typePrice, int indexAircraftCard);

  static void ChangeDepth3PackPopup() { ChangeDepth(POPUP_3PACK); }
  static void ChangeDepthRatePopup() { ChangeDepth(POPUP_RATE); }
  static void ChangeDepthSelectAircraftPopup() { ChangeDepth(POPUP_SELECT_AIRCRAFT); }
  static void ChangeDepthSelectWingmanPopup() { ChangeDepth(POPUP_SELECT_WINGMAN); }
  static void ChangeDepthSelectWingPopup() { ChangeDepth(POPUP_SELECT_WING); }
  static void ChangeDepthNoticeInTrialPopup() { ChangeDepth(POPUP_NOTICE_IN_TRIAL); }

  // The back key while the shop is open: a VIP popup that the shop has opened closes first.
  static void StepBackInShop();

  // One that follows another too closely is dropped. It takes markup, so escape what a server or a player
  // wrote.
  static void ShowTextNotifiToast(const std::string& textNotifi, bool clickSuccess,
                                  float timeShow = kToastSeconds, float timeDelay = kToastDelay);
  static bool IsToastPending();

  void OnStarted() override;

 private:
  struct Rule;

  static const Rule& RuleOf(PopupKey key);
  static Ref<Object> VisiblePart(PopupKey key);

  std::string folder = "popups";
  PopupCache popupsDictionary;
  bool readyShowNotifi = true;
};

}  // namespace korvane
