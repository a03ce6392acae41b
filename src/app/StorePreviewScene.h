#pragma once
// The store's screens, each on its own on a throwaway save with money and
// progress in it ("store-preview" in the data folder), for screenshots and a
// look in the window: "StoreShopTab" (the shop page; in a run it shows the
// player's own store), "StoreGemShop", "StorePack", "StoreBonusPacks",
// "StoreSaleOff", "StoreStarterPack", "StoreVip", "StoreVipDetail",
// "StoreAllyPacks", "StoreExchange", "StoreLootBox", "StoreLootBoxOpening",
// "StoreLuckySpin", "StoreGoldenSpin", "StoreBlackMarket", "StoreHeroPack" and
// "StorePurchaseSheet".
namespace quorvel::app {

void RegisterStorePreviewScenes();

}  // namespace quorvel::app
