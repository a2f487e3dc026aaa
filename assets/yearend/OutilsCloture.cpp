// The shared helpers of the fixed-asset year-end (see OutilsCloture.h).
#include "assets/yearend/OutilsCloture.h"

#include <utility>

#include "foundation/Conversions.h"

namespace kel {

namespace {
// Keeps two process-wide callbacks that show one or several accounting entries, and supplies the
// year-end code with amount parsing and range conditions for SQL. Each callback lives in a
// function-local static, so it exists from its first use, whatever order the program's globals are
// initialised in. Until a callback is installed, a request to show entries does nothing. The two
// text helpers hold no state.
TVisualiserEcritureORI& VisualiseurEcriture() {
  static TVisualiserEcritureORI v;
  return v;
}
}  // namespace

void DefinirVisualiserEcritureORI(TVisualiserEcritureORI Visualiser) { VisualiseurEcriture() = std::move(Visualiser); }
bool VisualiserEcritureORIInstalle() { return static_cast<bool>(VisualiseurEcriture()); }
void VisualiserEcritureORI(int32_t EcrCode) {
  if (EcrCode > 0 && VisualiseurEcriture()) VisualiseurEcriture()(EcrCode);
}

namespace {
TVisualiserEcrituresORI& VisualiseurEcritures() {
  static TVisualiserEcrituresORI v;
  return v;
}
}  // namespace

void DefinirVisualiserEcrituresORI(TVisualiserEcrituresORI Visualiser) { VisualiseurEcritures() = std::move(Visualiser); }
bool VisualiserEcrituresORIInstalle() { return static_cast<bool>(VisualiseurEcritures()); }
void VisualiserEcrituresORI(const std::vector<int32_t>& EcrCodes) {
  if (!EcrCodes.empty() && VisualiseurEcritures()) VisualiseurEcritures()(EcrCodes);
}

bool LireMontantSaisi(const std::string& Texte, Currency& Valeur) {
  std::string t = StringReplace(Texte, "\xC2\xA0", "", TReplaceFlags{rfReplaceAll});
  // Blanks go first, then points become commas: "1 234.50" reaches the conversion as "1234,50".
  t = StringReplace(StringReplace(t, " ", "", TReplaceFlags{rfReplaceAll}), ".", ",", TReplaceFlags{rfReplaceAll});
  Valeur = Currency();
  if (TryStrToCurr(t, Valeur)) return true;
  // Reset again, so a failed conversion gives 0 whatever it left in Valeur.
  Valeur = Currency();
  return false;
}

std::string ConditionsPlagesImmo(const TPlagesImmo& P, std::vector<std::pair<std::string, std::string>>& Parametres,
                                 const std::string& Prefixe) {
  std::string c;
  const auto plage = [&](bool Tous, const std::string& Colonne, const std::string& Nom, const std::string& Deb,
                         const std::string& Fin) {
    if (Tous) return;
    // Both bounds are inclusive. With Prefixe "I." the asset range gives " AND I.IM_NUM >=
    // :IMMODEB AND I.IM_NUM <= :IMMOFIN", so the caller's SQL must already have its WHERE.
    c += " AND " + Prefixe + Colonne + " >= :" + Nom + "DEB AND " + Prefixe + Colonne + " <= :" + Nom + "FIN";
    Parametres.insert(Parametres.end(), {{Nom + "DEB", Deb}, {Nom + "FIN", Fin}});
  };
  plage(P.ToutesImmos, "IM_NUM", "IMMO", P.ImmoDeb, P.ImmoFin);
  plage(P.TousComptes, "IM_NPCI", "CPT", P.CompteDeb, P.CompteFin);
  plage(P.TousRegroupements, "IM_REG", "REG", P.RegroupementDeb, P.RegroupementFin);
  plage(P.TousSections, "IM_SEC", "SEC", P.SectionDeb, P.SectionFin);
  return c;
}

}  // namespace kel
