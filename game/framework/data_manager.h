#pragma once

#include <string>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/scene/render_texture.h"

/// The choices and flags of the current run that several screens share; nothing here is persisted.
/// Every field is reached through its virtual getter and setter, declared in field order.
class DataManager final {
public:
    /// The one play-data object, created with the run's defaults on first use.
    static DataManager* getInstance();
    /// Back to a fresh run's defaults; for test fixtures only.
    static void reset();
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;
    virtual ~DataManager() = default;

    /// Splits text at every occurrence of the separator: pieces before a separator go in even when empty,
    /// the piece after the last one only when not empty. An empty separator is refused (empty list).
    static std::vector<std::string> getStringVector(const std::string& text, const std::string& separator);

    /// The player closed the banner less than 120 s ago.
    virtual bool getBannerClose() const { return bannerClose_; }
    virtual void setBannerClose(bool value) { bannerClose_ = value; }
    /// The host has a banner loaded.
    virtual bool getBannerSuccess() const { return bannerSuccess_; }
    virtual void setBannerSuccess(bool value) { bannerSuccess_ = value; }
    /// The title screen has been entered in this run.
    virtual bool getFirstHome() const { return firstHome_; }
    virtual void setFirstHome(bool value) { firstHome_ = value; }
    /// A flag of the play data that nothing uses.
    virtual bool getIsCommon() const { return isCommon_; }
    virtual void setIsCommon(bool value) { isCommon_ = value; }
    /// Makeup choice: eyebrows.
    virtual int getMeiMao() const { return meiMao_; }
    virtual void setMeiMao(int value) { meiMao_ = value; }
    /// Makeup choice: eye shadow.
    virtual int getYanYing() const { return yanYing_; }
    virtual void setYanYing(int value) { yanYing_ = value; }
    /// Makeup choice: eyeliner.
    virtual int getYanXian() const { return yanXian_; }
    virtual void setYanXian(int value) { yanXian_ = value; }
    /// Makeup choice: eyelashes.
    virtual int getJieMao() const { return jieMao_; }
    virtual void setJieMao(int value) { jieMao_ = value; }
    /// Makeup choice: blush.
    virtual int getSaiHong() const { return saiHong_; }
    virtual void setSaiHong(int value) { saiHong_ = value; }
    /// Makeup choice: lipstick.
    virtual int getKouHong() const { return kouHong_; }
    virtual void setKouHong(int value) { kouHong_ = value; }
    /// Customer portrait: the eye item.
    virtual int getDressYanJing() const { return dressYanJing_; }
    virtual void setDressYanJing(int value) { dressYanJing_ = value; }
    /// Customer portrait: hairstyle.
    virtual int getDressTouFa() const { return dressTouFa_; }
    virtual void setDressTouFa(int value) { dressTouFa_ = value; }
    /// Customer portrait: hair ornament.
    virtual int getDressTouShi() const { return dressTouShi_; }
    virtual void setDressTouShi(int value) { dressTouShi_ = value; }
    /// Customer portrait: earrings.
    virtual int getDressErHuan() const { return dressErHuan_; }
    virtual void setDressErHuan(int value) { dressErHuan_ = value; }
    /// Customer portrait: necklace.
    virtual int getDressXiangLian() const { return dressXiangLian_; }
    virtual void setDressXiangLian(int value) { dressXiangLian_ = value; }
    /// Customer portrait: dress.
    virtual int getDressLianYiQun() const { return dressLianYiQun_; }
    virtual void setDressLianYiQun(int value) { dressLianYiQun_ = value; }
    /// Customer portrait: shoes.
    virtual int getDressXieZi() const { return dressXieZi_; }
    virtual void setDressXieZi(int value) { dressXieZi_ = value; }
    /// Customer portrait: socks.
    virtual int getDressWaZi() const { return dressWaZi_; }
    virtual void setDressWaZi(int value) { dressWaZi_ = value; }
    /// Customer portrait: hand-held item.
    virtual int getDressShouChi() const { return dressShouChi_; }
    virtual void setDressShouChi(int value) { dressShouChi_ = value; }
    /// Customer portrait: top.
    virtual int getDressShangYi() const { return dressShangYi_; }
    virtual void setDressShangYi(int value) { dressShangYi_ = value; }
    /// Customer portrait: lower garment.
    virtual int getDressXiaYi() const { return dressXiaYi_; }
    virtual void setDressXiaYi(int value) { dressXiaYi_ = value; }
    /// Stylist's hairstyle item number (clearing stores 1).
    virtual int getLiFaShiTouFa() const { return liFaShiTouFa_; }
    virtual void setLiFaShiTouFa(int value) { liFaShiTouFa_ = value; }
    /// Stylist's earrings (0 = none).
    virtual int getLiFaShiErHuan() const { return liFaShiErHuan_; }
    virtual void setLiFaShiErHuan(int value) { liFaShiErHuan_ = value; }
    /// Stylist's necklace (0 = none).
    virtual int getLiFaShiXiangLian() const { return liFaShiXiangLian_; }
    virtual void setLiFaShiXiangLian(int value) { liFaShiXiangLian_ = value; }
    /// Stylist's dress (clearing stores 1).
    virtual int getLiFaShiLianYiQun() const { return liFaShiLianYiQun_; }
    virtual void setLiFaShiLianYiQun(int value) { liFaShiLianYiQun_ = value; }
    /// Stylist's hand-held item (0 = none).
    virtual int getLiFaShiShouChi() const { return liFaShiShouChi_; }
    virtual void setLiFaShiShouChi(int value) { liFaShiShouChi_ = value; }
    /// Customer's earrings (0 = none).
    virtual int getGuKeErHuan() const { return guKeErHuan_; }
    virtual void setGuKeErHuan(int value) { guKeErHuan_ = value; }
    /// Customer's necklace (0 = none).
    virtual int getGuKeXiangLian() const { return guKeXiangLian_; }
    virtual void setGuKeXiangLian(int value) { guKeXiangLian_ = value; }
    /// Customer's face sticker (0 = none).
    virtual int getGuKeTieTu() const { return guKeTieTu_; }
    virtual void setGuKeTieTu(int value) { guKeTieTu_ = value; }
    /// Chosen customer, 1 to 3.
    virtual int getSelectGuKe() const { return selectGuKe_; }
    virtual void setSelectGuKe(int value) { selectGuKe_ = value; }
    /// Chosen hairstyle: 1 to 6 on the classic road, 1 to 4 on the new-style road.
    virtual int getSelectTouFa() const { return selectTouFa_; }
    virtual void setSelectTouFa(int value) { selectTouFa_ = value; }
    /// Chosen dye colour (colour icon number).
    virtual int getSelectTouFaYanSe() const { return selectTouFaYanSe_; }
    virtual void setSelectTouFaYanSe(int value) { selectTouFaYanSe_ = value; }
    /// Chosen hair ornament.
    virtual int getSelectTouShi() const { return selectTouShi_; }
    virtual void setSelectTouShi(int value) { selectTouShi_ = value; }
    /// Chosen gift box.
    virtual int getSelectHeZi() const { return selectHeZi_; }
    virtual void setSelectHeZi(int value) { selectHeZi_ = value; }
    /// Hair design 1 has been traced.
    virtual bool getIsDrawTouFa1() const { return isDrawTouFa1_; }
    virtual void setIsDrawTouFa1(bool value) { isDrawTouFa1_ = value; }
    /// Hair design 2 has been traced.
    virtual bool getIsDrawTouFa2() const { return isDrawTouFa2_; }
    virtual void setIsDrawTouFa2(bool value) { isDrawTouFa2_ = value; }
    /// Hair design 3 has been traced.
    virtual bool getIsDrawTouFa3() const { return isDrawTouFa3_; }
    virtual void setIsDrawTouFa3(bool value) { isDrawTouFa3_ = value; }
    /// Hair design 4 has been traced.
    virtual bool getIsDrawTouFa4() const { return isDrawTouFa4_; }
    virtual void setIsDrawTouFa4(bool value) { isDrawTouFa4_ = value; }
    /// Hair design 5 has been traced.
    virtual bool getIsDrawTouFa5() const { return isDrawTouFa5_; }
    virtual void setIsDrawTouFa5(bool value) { isDrawTouFa5_ = value; }
    /// Hair design 6 has been traced.
    virtual bool getIsDrawTouFa6() const { return isDrawTouFa6_; }
    virtual void setIsDrawTouFa6(bool value) { isDrawTouFa6_ = value; }
    /// Captured portrait; the play data holds one reference to it, let go when another is stored.
    virtual engine::RenderTexture* getSaveFace() const { return saveFace_.get(); }
    virtual void setSaveFace(engine::RenderTexture* value) { saveFace_ = value; }
    /// Captured back view of the finished hair; the play data holds one reference to it, let go when another
    /// is stored.
    virtual engine::RenderTexture* getSaveTouFa() const { return saveTouFa_.get(); }
    virtual void setSaveTouFa(engine::RenderTexture* value) { saveTouFa_ = value; }
    /// The banner is wanted on the current screen.
    virtual bool getBannerVisible() const { return bannerVisible_; }
    virtual void setBannerVisible(bool value) { bannerVisible_ = value; }
    /// The host has an interstitial ready.
    virtual bool getInterstitialSuccess() const { return interstitialSuccess_; }
    virtual void setInterstitialSuccess(bool value) { interstitialSuccess_ = value; }

private:
    DataManager() = default;

    bool bannerClose_ = false;
    bool bannerSuccess_ = false;
    bool firstHome_ = false;
    bool isCommon_ = false;
    int meiMao_ = 1;
    int yanYing_ = 1;
    int yanXian_ = 1;
    int jieMao_ = 1;
    int saiHong_ = 1;
    int kouHong_ = 1;
    int dressYanJing_ = 1;
    int dressTouFa_ = 1;
    int dressTouShi_ = 0;
    int dressErHuan_ = 0;
    int dressXiangLian_ = 0;
    int dressLianYiQun_ = 1;
    int dressXieZi_ = 1;
    int dressWaZi_ = 1;
    int dressShouChi_ = 0;
    int dressShangYi_ = 0;
    int dressXiaYi_ = 0;
    int liFaShiTouFa_ = 1;
    int liFaShiErHuan_ = 0;
    int liFaShiXiangLian_ = 0;
    int liFaShiLianYiQun_ = 1;
    int liFaShiShouChi_ = 0;
    int guKeErHuan_ = 0;
    int guKeXiangLian_ = 0;
    int guKeTieTu_ = 0;
    int selectGuKe_ = 1;
    int selectTouFa_ = 1;
    int selectTouFaYanSe_ = 1;
    int selectTouShi_ = 1;
    int selectHeZi_ = 1;
    bool isDrawTouFa1_ = false;
    bool isDrawTouFa2_ = false;
    bool isDrawTouFa3_ = false;
    bool isDrawTouFa4_ = false;
    bool isDrawTouFa5_ = false;
    bool isDrawTouFa6_ = false;
    engine::RefPtr<engine::RenderTexture> saveFace_;
    engine::RefPtr<engine::RenderTexture> saveTouFa_;
    bool bannerVisible_ = false;
    bool interstitialSuccess_ = false;
};
