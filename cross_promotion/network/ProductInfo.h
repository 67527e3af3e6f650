#pragma once
#include <string>

// Goods of the points shop.
struct ProductInfo {
    int id = 0;
    std::string goodsName;
    std::string goodsImg;     // as for icons
    double goodsPrice = 0.0;  // money value, a decimal on the server
    int integralPrice = 0;
    int goodsStock = 0;
};
