// The per-account depreciation defaults (see ParamCompteImmo.h).
#include "assets/card/ParamCompteImmo.h"

#include <cmath>

#include "assets/engine/TauxAmortissement.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELFormater.h"

namespace kel {

// Works on the current row of a depreciation-defaults table, where the economic and fiscal columns
// differ by a plan name inside the column name, so the duration and recalculation functions take
// the plan and build the name from it. The caller positions the table on an account first; the
// recalculation and the copy then act on whichever row is current. No function here calls Post, so
// the changes stay pending. Typed years and months become one decimal duration, from which the
// coefficient and then the rate are derived.
std::string NomTypeImmo(TTypeImmo Type) { return Type == TTypeImmo::ECO ? "ECO" : "FIS"; }

std::string ColonneParamImmo(TTypeImmo Type, const std::string& Suffixe) {
  return "PCI_" + NomTypeImmo(Type) + "_" + Suffixe;
}

// An empty or unknown letter ends up like "L": duration and rate shown, no coefficient.
TAffichageModeImmo AffichageModeImmo(const std::string& Mode) {
  TAffichageModeImmo a;
  a.Duree = Mode != "N";
  a.PageUniteOeuvre = Mode == "M";
  a.Coefficient = Mode == "D";
  a.Taux = Mode != "N";
  return a;
}

// FindKey searches on the table's current index, so that index has to begin with the account code.
void PositionnerCompteParamImmo(TKELTable& Table, const std::string& Compte) {
  if (!Table.Active()) Table.Open();
  if (Table.FindKey({Variant(Compte)})) return;
  KELBdd::AjouterEnreg(Table);
  Table.FieldByName("CPT_CODE").SetAsString(Compte);
}

// A stored 2.5 comes out as "02" and "06".
void DureeParamImmo(TKELTable& Table, TTypeImmo Type, std::string& Annees, std::string& Mois) {
  int32_t a = 0, m = 0;
  KELFormater::ConvertirDureeEnAnneeMois(Table.FieldByName(ColonneParamImmo(Type, "DUREE")).AsFloat(), a, m);
  Annees = Format("%2.2d", a);
  Mois = Format("%2.2d", m);
}

namespace {

// Both separators become the one of the current settings, so "1,5" and "1.5" read alike. An
// infinite or NaN result counts as 0, which keeps it out of the stored duration.
double NombreSaisi(const std::string& Texte) {
  double v = 0;
  std::string t = Trim(Texte);
  for (char& c : t)
    if (c == ',' || c == '.') c = FormatSettings().DecimalSeparator;
  if (!TryStrToFloat(t, v)) return 0;
  return std::isfinite(v) ? v : 0;
}

}  // namespace

bool RecalculerParamImmo(TKELTable& Table, TTypeImmo Type, const std::string& Annees, const std::string& Mois,
                         TDateTime Date) {
  const double a = NombreSaisi(Annees), b = NombreSaisi(Mois);
  if (a == 0 && b == 0) return false;
  const std::string mode = Trim(Table.FieldByName(ColonneParamImmo(Type, "MODE")).AsString());
  // Without a method there is no coefficient nor rate to speak of: the typed duration waits for one.
  if (mode.empty()) return false;
  // Both refusals come earlier, so a call that changes nothing does not leave the row in edit
  // mode.
  if (Table.State() != dsEdit && Table.State() != dsInsert) Table.Edit();
  // 3 years and 6 months give 3 + 6 / 12 = 3.5. Coefficient and rate are computed from this
  // four-decimal value, the same one that is stored.
  const Currency duree = Currency::DepuisDouble(a + b / 12);
  const Currency coeff = CoefficientDegressif(mode.substr(0, 1), duree, Date);
  Table.FieldByName(ColonneParamImmo(Type, "DUREE")).SetAsFloat(duree.EnDouble());
  Table.FieldByName(ColonneParamImmo(Type, "COEFF")).SetAsFloat(coeff.EnDouble());
  Table.FieldByName(ColonneParamImmo(Type, "TAUX")).SetAsFloat(TauxAmortissement(mode[0], coeff, duree).EnDouble());
  return true;
}

void DupliquerParamImmoVersFiscal(TKELTable& Table) {
  if (Table.State() != dsEdit && Table.State() != dsInsert) Table.Edit();
  auto copier = [&Table](const char* Source, const char* Destination) {
    Table.FieldByName(Destination).SetValue(Table.FieldByName(Source).Value());
  };
  copier("PCI_ECO_MODE", "PCI_FIS_MODE");
  copier("PCI_ECO_DUREE", "PCI_FIS_DUREE");
  copier("PCI_ECO_TAUX", "PCI_FIS_TAUX");
  copier("PCI_ECO_COEFF", "PCI_FIS_COEFF");
  // The unit columns carry the plan at the end, so ColonneParamImmo cannot form their names.
  copier("PCI_UO_ECO", "PCI_UO_FIS");
  TField& total = Table.FieldByName("PCI_TOTAL_UO_ECO");
  // An unset total stays NULL in the fiscal plan; read as a number it would become 0.
  if (total.IsNull())
    Table.FieldByName("PCI_TOTAL_UO_FIS").Clear();
  else
    Table.FieldByName("PCI_TOTAL_UO_FIS").SetAsFloat(static_cast<double>(KELFormater::Arrondi(total.AsFloat())));
}

char FiltrerToucheDureeImmo(char Key) {
  if ((Key >= '0' && Key <= '9') || Key == '\b' || Key == '.') return Key;
  return '\0';
}

}  // namespace kel
