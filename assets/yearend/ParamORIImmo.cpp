// The fixed-asset year-end settings' checks (see ParamORIImmo.h).
#include "assets/yearend/ParamORIImmo.h"

#include "assets/maintenance/OutilsMaintenance.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"

namespace kel {

// Holds the table of account settings and applies the two checks that go with it, one when an edit
// is left and one over all the accounts at closing. Both test the trimmed account against the
// dossier's reference chart and warn the user themselves, so a caller only acts on the returned
// text. The table is built once and shared by reference.
const std::vector<TCompteParamORIImmo>& ComptesParamORIImmo() {
  // The row order also decides which failing account is reported first. The two flags are
  // independent: PA_DF is tested on exit but does not block closing, while PA_DEPC_DOT does the
  // reverse.
  static const std::vector<TCompteParamORIImmo> comptes = {
      {"PA_DD", "Compte de dotations dérogatoires", true, true},
      {"PA_AD", "Compte d''amortissements dérogatoires", true, true},
      {"PA_DR", "Compte de reprises dérogatoires", true, true},
      {"PA_MR", "Compte exceptionnel", true, true},
      {"PA_RAN_DEB", "Comptes de R.A.N (débiteur)", true, true},
      {"PA_RAN_CRE", "Comptes de R.A.N (créditeur)", true, true},
      {"PA_DC", "Compte de dotations corporelles", true, true},
      {"PA_CC", "Compte de sorties corporelles", true, true},
      {"PA_DEPC", "Compte de dépréciations corporelles", false, false},
      {"PA_DEPC_DOT", "Compte de dépréciations corporelles (dotation)", false, true},
      {"PA_DEPC_REP", "Compte de dépréciations corporelles (reprise)", false, true},
      {"PA_DI", "Compte de dotations incorporelles", true, true},
      {"PA_CI", "Compte de sorties incorporelles", true, true},
      {"PA_DEPI", "Compte de dépréciations incorporelles", false, false},
      {"PA_DEPI_DOT", "Compte de dépréciations incorporelles (dotation)", false, true},
      {"PA_DEPI_REP", "Compte de dépréciations incorporelles (reprise)", false, true},
      {"PA_DF", "Compte de dotations financières", true, false},
      {"PA_CF", "Compte de sorties financières", true, false},
      {"PA_DEPFPART", "Compte de dépréciations participations", false, false},
      {"PA_DEPFAUTRES", "Compte de dépréciations autres (financières)", false, false},
      {"PA_DEPF_DOT", "Compte de dépréciations financière (dotation)", false, true},
      {"PA_DEPF_REP", "Compte de dépréciations financière (reprise)", false, true},
  };
  return comptes;
}

std::string QuitterCompteParamORI(const std::string& Compte) {
  const std::string c = Trim(Compte);
  // An empty account is accepted here without a warning; only the close check can refuse it.
  if (c.empty() || CompteDansPlanReference(c, true)) return c;
  Avertissement(Format("Compte \"%s\" non présent dans le plan de référence \"%s\" !", c, PlanReferenceDossier()));
  return std::string();
}

std::string ControlerParamORIImmo(const std::map<std::string, std::string>& Comptes) {
  for (const TCompteParamORIImmo& c : ComptesParamORIImmo()) {
    // An optional account is skipped even when it is filled in, so its text is not tested at
    // closing.
    if (!c.Obligatoire) continue;
    const auto i = Comptes.find(c.Champ);
    // A column absent from the map counts as empty, so a mandatory account the caller leaves out
    // is reported as not filled in.
    const std::string texte = i == Comptes.end() ? std::string() : Trim(i->second);
    if (texte.empty()) {
      Avertissement(Format("%s  non renseigné", std::string(c.Aide)));
      return c.Champ;
    }
    if (!CompteDansPlanReference(texte, true)) {
      Avertissement(Format("%s incorrect", std::string(c.Aide)));
      // Stops at the first failure, so the user gets one warning at a time and the window can go
      // to that column.
      return c.Champ;
    }
  }
  return std::string();
}

}  // namespace kel
