#pragma once
// One store product of the purchase bridge, made from a catalogue pack.
#include <string>

namespace quorvel::store {

class Tariff {
public:
    int _id{};
    int _type{1};
    double _money{};
    int _gameMoney{};
    std::string _name;
    std::string _storePackage;
    int _plusMoney{};
    std::string _smsMsg;
    std::string _productID;
    int _diamond{};
    int _stamina{};
    // The store's localized price; empty until the store reports it.
    std::string realPrice;
    std::string productPrefix;

    Tariff() = default;
    Tariff(int id, std::string name, double money, int gameMoney, int diamond, int stamina, int type,
           std::string productID)
        : _id(id),
          _type(type),
          _money(money),
          _gameMoney(gameMoney),
          _name(std::move(name)),
          _productID(std::move(productID)),
          _diamond(diamond),
          _stamina(stamina) {}

    int getId() const { return _id; }
    int getType() const { return _type; }
    double getMoney() const { return _money; }
    void setMoney(double money) { _money = money; }
    int getGameMoney() const { return _gameMoney; }
    int getDiamond() const { return _diamond; }
    int getstamina() const { return _stamina; }
    const std::string& getName() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    const std::string& getProducId() const { return _productID; }
    // The token price in "0.######".
    std::string getTokenPrice() const;
};

}  // namespace quorvel::store
