// What the batch run installs of the booklet (see U_PlaquetteMerav.h).
#include "integration/U_PlaquetteMerav.h"

#include <memory>

#include "assets/editions/DetailCessions.h"
#include "booklet/engine/U_Generation.h"
#include "booklet/engine/U_RecupDetails.h"
#include "dossier/CreationTableBalArc.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/avancement/U_AvancementCompta.h"

namespace kel {

namespace {

// The key figures computed by the booklet's engine into the feed's result table; a grouping that fails is a
// report line and gives no row (its figure stays 0).
class TGenerationESPlaquette : public IGenerationES {
public:
  std::vector<TRegroupementES> Executer(const std::string& NomTable, const std::vector<std::string>& Regroupements,
                                        const TPeriodes& Periodes, bool IgnorerBalanceArchiveeSurN) override {
    TGenerationES generation(false);
    generation.FNomTable = NomTable;
    generation.CreationTableBalArc()->IgnorerBalanceArchiveeSurN = IgnorerBalanceArchiveeSurN;
    generation.SetPeriodes(Periodes);
    generation.FListeRegroup = Regroupements;
    generation.Executer();
    for (const std::string& erreur : generation.FListeErreurs) KELLog::Signaler("Chiffres clés : " + erreur);
    std::vector<TRegroupementES> lignes;
    for (const std::string& code : Regroupements) {
      const int32_t i = generation.FRegroupCalc.IndexOf(code);
      if (i >= 0) lignes.push_back({code, generation.FRegroupCalc.LireSolde(i, 0), generation.FRegroupCalc.LireSolde(i, 1)});
    }
    return lignes;
  }
};

}  // namespace

void InstallerPlaquette() {
  EnregistrerCommandesPlaquette();
  EnregistrerEtapesDetailImmo();
  DefinirFabriqueGenerationES([] { return std::make_unique<TGenerationESPlaquette>(); });
}

}  // namespace kel
