// The stocks assistant's generator of the mass generation (see OGESS.h).
#include "yearend/stocks/qt/OGESS.h"

#include "yearend/stocks/EcrituresStocks.h"

namespace kel {

std::unique_ptr<TORIGenRetour> TOGESS::Generer() { return GenererEcrituresStocksAuto(SaisieAnaAuto()); }

}  // namespace kel
