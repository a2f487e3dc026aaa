// The asset list by chart number (see ListeImmosNPCI.h).
#include "assets/editions/ListeImmosNPCI.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/editions/OutilsEditions.h"
#include "assets/engine/U_UtilsImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "reports/U_QuickRep.h"

namespace kel {

namespace {

// Size of every cell made through expr and of the page footer; the title is the exception and sets
// its own 12.
constexpr double TaillePolice = 6.5;

}  // namespace

std::string MontantListeImmos(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
// Two decimals with a decimal comma and no thousands separator: 1234.5 gives "1234,50". Used for
// quantities and units of work, while amounts go through MontantListeImmos.
std::string NombreListeImmos(double V) {
  std::string t = Format("%.2f", V);
  for (char& c : t)
    if (c == '.') c = ',';
  return t;
}
// A null amount reads as zero, so it prints and adds up like an entered zero.
Currency MontantChampListeImmos(TMemTable& T, const char* C) {
  const TField& f = T.FieldByName(C);
  return f.IsNull() ? Currency() : f.AsCurrency();
}
// A null date gives an empty cell instead of the day that a zero date stands for.
std::string DateChampListeImmos(TMemTable& T, const char* C) {
  const TField& f = T.FieldByName(C);
  return f.IsNull() ? std::string() : KELFormater::Date(f.AsDateTime());
}
// Subtracts from a zero Currency instead of multiplying, so the value never leaves the fixed-point
// type.
Currency OpposeListeImmos(Currency C, int Signe) { return Signe < 0 ? Currency() - C : C; }

// The one selection rule shared by the report's filter and FacturesStructureImmos: a change here
// moves both the printed rows and the list of ids. It reads the current row of T and changes
// nothing. ChampDate names the date column compared with the period.
bool RetenirImmoListe(TMemTable& T, const TSelectionListeImmos& S, const char* ChampDate) {
  // Inclusive bounds compared as text, not as numbers: with "2" to "9", asset "10" is left out
  // because "1" sorts before "2". A ticked box replaces both typed bounds by the widest pair given
  // by the caller.
  const auto entre = [&T](const char* Champ, bool Tous, const std::string& Deb, const std::string& Fin, const char* DebTous,
                          const char* FinTous) {
    const std::string v = T.FieldByName(Champ).AsString();
    return v >= (Tous ? std::string(DebTous) : Deb) && v <= (Tous ? std::string(FinTous) : Fin);
  };
  // The ticked bounds differ on empty codes: the lower bound "" keeps an asset without grouping or
  // section, whereas "0" does not let an empty number or account through.
  if (!entre("IM_NUM", S.ToutesImmos, S.ImmoDeb, S.ImmoFin, "0", "zzzzzz") ||
      !entre("IM_NPCI", S.TousComptes, S.CompteDeb, S.CompteFin, "0", "zzzzzzzzzzzzz") ||
      !entre("IM_REG", S.TousRegroupements, S.RegDeb, S.RegFin, "", "zzzz") ||
      !entre("IM_SEC", S.TousSections, S.SecDeb, S.SecFin, "", "zzzz"))
    return false;
  const TField& date = T.FieldByName(ChampDate);
  // Times are dropped on both sides, so an asset dated 15:00 on the last day of the period still
  // belongs to it. A null date counts as day 0 and passes only when the period starts at or before
  // that day.
  const TDateTime d = date.IsNull() ? 0 : std::floor(date.AsDateTime());
  if (d < std::floor(S.DateDeb) || d > std::floor(S.DateFin)) return false;
  if (!S.Previsionnelles && T.FieldByName("IM_PREV").AsBoolean()) return false;
  const TField& origine = T.FieldByName("IM_INTIT_ORIG_INT");
  const int o = origine.IsNull() ? 0 : origine.AsInteger();
  // -2 takes every origin, any other negative value takes all but 9, and the rest ask for an exact
  // match. With -1, origins 0 and 3 stay and 9 goes; with 3, only 3 stays. A null origin counts as
  // 0.
  if (S.Origine == -2) return true;
  return S.Origine < 0 ? o != 9 : o == S.Origine;
}

// The plural starts at two years: 0 and 1 take "an", 2 takes "ans". "mois" is the same in both
// numbers, and both parts are written even when they are zero.
std::string ObtenirTexteDureeImmobilisation(double Duree) {
  int32_t annees = 0, mois = 0;
  KELFormater::ConvertirDureeEnAnneeMois(Duree, annees, mois);
  return std::to_string(annees) + (annees < 2 ? " an" : " ans") + ", " + std::to_string(mois) + " mois";
}

// The texts of the asset being printed, and its amounts as they add to the totals.
struct TListeImmobilisations::TLigne {
  // The identity line's first column and, by grouping or section, the other code; the values line's first
  // column.
  std::string Num, Second, Lib, Devise, Date, Qte, Codes, Fournisseur, ValEnt, Tva, Venale, Usage, Residuelle;
  // The texts of one depreciation plan, ready to print. UO decides whether the units line is
  // printed under the plan.
  struct TPlan {
    std::string Date, Taux, Mode, Duree, Base, AmpraDeprec, Ampra, Vnc, TypeUO, TotalUO, PratUO, AnnuelUO;
    bool UO = false;
  };
  // 0 is the economic plan and 1 the fiscal one, the same index as in the arrays of
  // TTotauxListeImmos.
  std::array<TPlan, 2> Plans;
  std::string Notes;
};

// Construire runs last because it hands the address of FTable to the report and needs FRapport.
// The closures it stores keep this object's address, so they are valid only as long as the list
// itself.
TListeImmobilisations::TListeImmobilisations(const TOptionsListeImmos& Options, TFamilleListeImmos Famille)
    : FOptions(Options), FFamille(Famille), FRapport(std::make_unique<TQuickRep>()), FLigne(std::make_unique<TLigne>()) {
  FTable.SetName("kbmMemTableImmobilisation");
  Construire();
}

// Defined here and not inline, because the unique_ptr to TLigne needs the complete type to destroy
// it, and TLigne is completed in this file.
TListeImmobilisations::~TListeImmobilisations() = default;

namespace {

// The default title, used when the options bring none. The lists by number and by entry date share
// it, as they differ only in their sort.
const char* TitreFamilleListeImmos(TFamilleListeImmos F) {
  switch (F) {
    case TFamilleListeImmos::flCompte: return "Liste des Immobilisation par numero de PCI";
    case TFamilleListeImmos::flNumero:
    case TFamilleListeImmos::flDateEntree: return "Liste par n° d'immobilisation";
    case TFamilleListeImmos::flStructure: return "Liste des immobilisation par structure.";
    case TFamilleListeImmos::flRegroupement: return "Liste des immobilisation par code regroupement.";
    case TFamilleListeImmos::flSection: return "Liste des immobilisation par code section.";
  }
  return "";
}

const char* NomRapportListeImmos(TFamilleListeImmos F) {
  switch (F) {
    case TFamilleListeImmos::flCompte: return "QuickRepListeIM_IM_NPCI";
    case TFamilleListeImmos::flNumero:
    case TFamilleListeImmos::flDateEntree: return "QuickRepListeIM_IM_NUM";
    case TFamilleListeImmos::flStructure: return "QuickRepListeIM_IM_STRUCT";
    case TFamilleListeImmos::flRegroupement: return "QuickRepListe_Code_Reg";
    case TFamilleListeImmos::flSection: return "QuickRepListe_Code_Sec";
  }
  return "";
}

// The column of the main group.
const char* ChampGroupeListeImmos(TFamilleListeImmos F) {
  // The lists by number and by entry date fall to the default: each asset is then its own group.
  // The result serves the sort, the group expression and the group header, which must agree.
  switch (F) {
    case TFamilleListeImmos::flCompte: return "IM_NPCI";
    case TFamilleListeImmos::flStructure: return "IM_STRUCT";
    case TFamilleListeImmos::flRegroupement: return "IM_REG";
    case TFamilleListeImmos::flSection: return "IM_SEC";
    default: return "IM_NUM";
  }
}

}  // namespace

// The acquisitions title wins over a title given in the options, and the family's title is the
// last resort. It names the report only; the heading on the page comes from FOptions.Titre.
std::string TListeImmobilisations::TitreRapport() const {
  if (FOptions.Acquisitions) return Format("Liste des acquisitions du %s au %s", FOptions.DateDebut, FOptions.DateFin);
  return FOptions.TitreRapport.empty() ? std::string(TitreFamilleListeImmos(FFamille)) : FOptions.TitreRapport;
}

// False where a group holds a single asset. It decides three things together: whether the header
// is repeated on a new page, whether "(Suite)" can appear, and whether the footer carries amounts.
bool TListeImmobilisations::AvecSousTotaux() const {
  return FFamille != TFamilleListeImmos::flNumero && FFamille != TFamilleListeImmos::flDateEntree;
}

// The column of the inner sub-total: 1 section, 2 grouping, 3 account. It is empty when the code
// repeats the main group's own column, or in a family that allows no inner level. By account, 1
// gives IM_SEC and 3 gives an empty name, hence no inner group.
std::string TListeImmobilisations::ChampInterne() const {
  const int c = FOptions.SousTotal;
  switch (FFamille) {
    case TFamilleListeImmos::flCompte: return c == 1 ? "IM_SEC" : c == 2 ? "IM_REG" : "";
    case TFamilleListeImmos::flRegroupement: return c == 1 ? "IM_SEC" : c == 3 ? "IM_NPCI" : "";
    case TFamilleListeImmos::flSection: return c == 2 ? "IM_REG" : c == 3 ? "IM_NPCI" : "";
    default: return "";
  }
}

// The positive IM_DAA_ID values of the selected assets and of the structures they name. It works
// in two passes, since a structure's row may come after that of its component in the account
// order. Two assets holding the same id give it twice.
std::vector<int32_t> FacturesStructureImmos(const TSelectionListeImmos& S, bool DatesChoisies) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_IMMO", "SELECT * FROM IMMOBILISATIONS ORDER BY IM_NPCI, IM_NUM");
  TMemTable t;
  t.LoadFromDataSet(*q, mtcpoStructure);
  // The walk below reads the copy in memory, so the query need not stay open.
  q.reset();
  struct TImmo {
    TDateTime Date;
    int32_t DaaId;
  };
  std::map<std::string, TImmo> immos;
  std::vector<std::string> numeros;
  // Keeps the order of first appearance. A structure named by ten components is listed once, and
  // an asset without structure adds nothing.
  const auto ajouter = [&numeros](const std::string& Num) {
    if (!Num.empty() && std::find(numeros.begin(), numeros.end(), Num) == numeros.end()) numeros.push_back(Num);
  };
  for (t.First(); !t.Eof(); t.Next()) {
    const TField& date = t.FieldByName("IM_DATE");
    // Every row enters the map before any test, because a structure outside the selection must
    // still be found when one of its components is selected.
    immos[t.FieldByName("IM_NUM").AsString()] = {date.IsNull() ? 0 : std::floor(date.AsDateTime()),
                                                  t.FieldByName("IM_DAA_ID").AsInteger()};
    // Structure heads are not taken for themselves; they come in through IM_STRUCT of a selected
    // component.
    if (t.FieldByName("IM_STRUCT_TYPE").AsBoolean() || !RetenirImmoListe(t, S)) continue;
    ajouter(t.FieldByName("IM_NUM").AsString());
    ajouter(t.FieldByName("IM_STRUCT").AsString());
  }
  std::vector<int32_t> ids;
  for (const std::string& n : numeros) {
    auto i = immos.find(n);
    // A component may name a structure that has no row of its own; it is then passed over.
    if (i == immos.end()) continue;
    // Matters mostly for structures, which reached the list without going through
    // RetenirImmoListe. Null dates were stored as 0, so they count as the earliest.
    if (DatesChoisies && i->second.Date > std::floor(S.DateFin)) continue;
    if (i->second.DaaId > 0) ids.push_back(i->second.DaaId);
  }
  return ids;
}

// Reloads the whole register; the selection is applied by the filter and not by the SQL. It must
// have run before a print, which otherwise finds the table inactive and stops early.
void TListeImmobilisations::RafraichirKbm() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_IMMO", "SELECT * FROM IMMOBILISATIONS ORDER BY IM_NPCI, IM_NUM");
  FTable.LoadFromDataSet(*q, mtcpoStructure);
  // Only this family needs a named index, because one of its columns sorts in descending order,
  // which a plain field list does not express. The test on the name lets a reload run without
  // adding the index twice. BeforePrint selects it by this same name.
  if (FFamille == TFamilleListeImmos::flStructure) {
    // The structure's head before its components.
    if (FTable.IndexDefs().IndexOf("IM_STRUCT_TETE") < 0)
      FTable.AddIndex("IM_STRUCT_TETE", "IM_STRUCT;IM_STRUCT_TYPE;IM_NUM", 0, "IM_STRUCT_TYPE");
  }
  FTable.First();
}

// Collects the structures named by at least one component. It reads the register and not the
// filtered table, so a structure counts as named even when the component naming it is outside the
// selection.
void TListeImmobilisations::LireStructures() {
  FStructuresNommees.clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_IMMO", "SELECT IM_NUM, IM_STRUCT, IM_STRUCT_TYPE FROM IMMOBILISATIONS");
  for (q->First(); !q->Eof(); q->Next())
    if (!q->FieldByName("IM_STRUCT_TYPE").AsBoolean()) FStructuresNommees.insert(q->FieldByName("IM_STRUCT").AsString());
}

// Keeps the address of the selection, not a copy: S must outlive the list's prints, and changes
// made to it are seen the next time the filter runs.
void TListeImmobilisations::Filtrer(const TSelectionListeImmos& S) {
  FSelection = &S;
  PoserFiltre();
}

void TListeImmobilisations::PoserFiltre() {
  // The set must be filled before the filter is switched on, since the closure below looks every
  // structure head up in it.
  if (FFamille == TFamilleListeImmos::flStructure) LireStructures();
  FTable.SetOnFilterRecord([this](TMemTable& D, bool& Accepter) {
    // Without a selection every row passes this first test. The structure rule still applies after
    // it.
    Accepter = FSelection == nullptr || RetenirImmoListe(D, *FSelection);
    // A head that no component names is dropped from the list by structure, even when it fits the
    // selection. In the other families heads are treated like any asset.
    if (Accepter && FFamille == TFamilleListeImmos::flStructure && D.FieldByName("IM_STRUCT_TYPE").AsBoolean())
      Accepter = FStructuresNommees.count(D.FieldByName("IM_NUM").AsString()) > 0;
  });
  // Switched off, then on, so that the rows are tested again when the filter was already active
  // with an older selection or set.
  FTable.SetFiltered(false);
  FTable.SetFiltered(true);
  FTable.First();
}

// Turns the current row into texts and adds its amounts to the totals in the same pass. It must
// run exactly once per printed asset: a second call on the same row would count it twice.
void TListeImmobilisations::LireLigne() {
  TMemTable& t = FTable;
  TLigne& l = *FLigne;
  // An asset marked IM_NEG has its amounts turned round both on its line and in the totals; its
  // quantity keeps its sign.
  const int signe = t.FieldByName("IM_NEG").AsBoolean() ? -1 : 1;
  const std::string lettre = Trim(t.FieldByName("IM_MONNAIE").AsString());
  // An asset without currency is taken to be in the dossier's currency and is not converted. The
  // printed currency cell stays empty all the same.
  const char monnaie = lettre.empty() ? MonnaieDossier() : lettre[0];
  const char dossier = MonnaieDossier();
  const bool autre = monnaie != dossier;
  // Printed: converted with "Monnaie Pivot"; added: always in the dossier's currency.
  const auto imprime = [&](Currency C) { return !FOptions.TellesQueSaisies && autre ? ConvertirFrancEuro(dossier, C, 0) : C; };
  // Used when the lines print amounts as entered: the totals still have to be in one currency to
  // be added. In the other mode the totals take the printed, already converted amounts.
  const auto ajoute = [&](Currency C) { return autre ? ConvertirFrancEuro(dossier, C, 0) : C; };
  const bool parCode = FFamille == TFamilleListeImmos::flRegroupement || FFamille == TFamilleListeImmos::flSection;
  // Grouping then section in lower case: "AB" and "S1" give "ab / s1". With both codes empty the
  // separator alone remains.
  const std::string codes = LowerCase(t.FieldByName("IM_REG").AsString() + " / " + t.FieldByName("IM_SEC").AsString());
  const bool parNumero = FFamille == TFamilleListeImmos::flNumero || FFamille == TFamilleListeImmos::flDateEntree;
  // By number or entry date the group header already shows the asset number, so the first column
  // gives the account instead.
  l.Num = t.FieldByName(parNumero ? "IM_NPCI" : "IM_NUM").AsString();
  l.Second = FFamille == TFamilleListeImmos::flRegroupement ? t.FieldByName("IM_SEC").AsString()
             : FFamille == TFamilleListeImmos::flSection    ? t.FieldByName("IM_REG").AsString()
                                                            : std::string();
  l.Lib = t.FieldByName("IM_LIB").AsString();
  l.Devise = lettre;
  l.Date = DateChampListeImmos(t, "IM_DATE");
  l.Qte = NombreListeImmos(t.FieldByName("IM_QTE").AsFloat());
  // In the lists by grouping and section, one code is in the header and the other in Second, which
  // leaves this cell free for the account.
  l.Codes = parCode ? t.FieldByName("IM_NPCI").AsString() : codes;
  l.Fournisseur = t.FieldByName("IM_FOUR").AsString();
  const Currency val = MontantChampListeImmos(t, "IM_VAL"), tva = MontantChampListeImmos(t, "IM_TVA");
  l.ValEnt = MontantListeImmos(OpposeListeImmos(imprime(val), signe));
  l.Tva = MontantListeImmos(OpposeListeImmos(imprime(tva), signe));
  l.Venale = MontantListeImmos(OpposeListeImmos(imprime(MontantChampListeImmos(t, "IM_VENALE")), signe));
  l.Usage = MontantListeImmos(OpposeListeImmos(imprime(MontantChampListeImmos(t, "IM_USAGE")), signe));
  l.Residuelle = MontantListeImmos(OpposeListeImmos(imprime(MontantChampListeImmos(t, "IM_RESIDUELLE")), signe));
  // Adds to all the levels at once: 0 main group, 1 inner group, 2 whole report. Each level is
  // zeroed at its own start, so none has to be carried into the next.
  const auto ajouter = [this](Currency TTotauxListeImmos::*Champ, Currency C) {
    for (TTotauxListeImmos& n : FTotaux) n.*Champ += C;
  };
  ajouter(&TTotauxListeImmos::ValEnt, OpposeListeImmos(FOptions.TellesQueSaisies ? ajoute(val) : imprime(val), signe));
  ajouter(&TTotauxListeImmos::Tva, OpposeListeImmos(FOptions.TellesQueSaisies ? ajoute(tva) : imprime(tva), signe));
  for (size_t p = 0; p < 2; ++p) {
    // Part of the column names: with "ECO" the amounts come from IM_ECO_BASE, IM_ECO_AMPRA and
    // IM_AMPRA_DEPREC_ECO.
    const std::string s = p == 0 ? "ECO" : "FIS";
    TLigne::TPlan& plan = l.Plans[p];
    const Currency base = MontantChampListeImmos(t, ("IM_" + s + "_BASE").c_str()), ampra = MontantChampListeImmos(t, ("IM_" + s + "_AMPRA").c_str()),
                   deprec = MontantChampListeImmos(t, ("IM_AMPRA_DEPREC_" + s).c_str());
    const Currency b = imprime(base), a = imprime(ampra), d = imprime(deprec);
    // Converted, the net value is the difference of the converted amounts.
    const Currency vnc = b - a - d;
    plan.Date = DateChampListeImmos(t, ("IM_" + s + "_DATE").c_str());
    plan.Base = MontantListeImmos(OpposeListeImmos(b, signe));
    plan.Ampra = MontantListeImmos(OpposeListeImmos(a, signe));
    plan.AmpraDeprec = MontantListeImmos(OpposeListeImmos(d, signe));
    plan.Vnc = MontantListeImmos(OpposeListeImmos(vnc, signe));
    const std::string mode = Trim(t.FieldByName("IM_" + s + "_MODE").AsString());
    // Mode "M" is units of work: it prints as "U.O.", leaves the rate blank and makes the plan's
    // units line appear. The unit fields below are filled in every mode, but shown only in this
    // one.
    plan.UO = mode == "M";
    plan.Mode = plan.UO ? "U.O." : mode;
    plan.Taux = plan.UO ? std::string() : KELFormater::Nombre(MontantChampListeImmos(t, ("IM_" + s + "_TAUX").c_str()), ktcMonnetaire);
    const double duree = t.FieldByName("IM_" + s + "_DUR").AsFloat();
    // Two wordings of the same duration: years and months for the lists by account, number and
    // entry date, and DureeEnTexte for structure, grouping and section.
    plan.Duree = FFamille == TFamilleListeImmos::flCompte || parNumero ? ObtenirTexteDureeImmobilisation(duree) : DureeEnTexte(duree);
    plan.TypeUO = t.FieldByName("IM_UO_" + s).AsString();
    plan.TotalUO = NombreListeImmos(t.FieldByName("IM_TOTAL_UO_" + s).AsFloat());
    plan.PratUO = NombreListeImmos(t.FieldByName("IM_PRAT_UO_" + s).AsFloat());
    plan.AnnuelUO = NombreListeImmos(t.FieldByName("IM_ANNUEL_UO_" + s).AsFloat());
    // Follows the same choice as entry value and VAT: converted here if the line shows amounts as
    // entered, otherwise equal to what the line prints.
    const auto total = [&](Currency C) { return OpposeListeImmos(FOptions.TellesQueSaisies ? ajoute(C) : imprime(C), signe); };
    for (TTotauxListeImmos& n : FTotaux) {
      n.Base[p] += total(base), n.Ampra[p] += total(ampra), n.AmpraDeprec[p] += total(deprec);
      // As entered, the difference is taken first and converted once; converted, it is the line's
      // own net value. In the first case, rounding in the conversion can part this total from the
      // total base less the two other totals.
      n.Vnc[p] += OpposeListeImmos(FOptions.TellesQueSaisies ? ajoute(base - ampra - deprec) : vnc, signe);
    }
  }
  // Trimmed so that a note made of blanks counts as empty and its band is not printed.
  l.Notes = Trim(KELMemo::Formater(t.FieldByName("IM_NOTES").AsString()));
}

// Lays out the bands once, from the constructor. Whatever can change between two prints must
// therefore be read inside a closure at print time; only the family, which settles the columns, is
// read directly here.
void TListeImmobilisations::Construire() {
  TQuickRep& r = *FRapport;
  r.Name = NomRapportListeImmos(FFamille);
  r.ReportTitle = TitreFamilleListeImmos(FFamille);
  r.Page.Orientation = TQROrientation::poPortrait;
  r.Font.Nom = "Arial", r.Font.Taille = TaillePolice;
  r.PrintIfEmpty = false;
  r.DataSet = &FTable;
  // The line is 190 wide. The amount columns start at 102, 124, 146 and 168, each 22 wide, in the
  // headings, the detail and the totals alike; moving one means moving it in all three.
  const auto expr = [](TQRCustomBand& B, const std::string& Nom, double X, double Y, double L, std::function<std::string()> F,
                       TAlignementTexte A = taGauche, uint8_t Style = 0) -> TQRExpr& {
    return ExprEdition(B, Nom, X, Y, L, TaillePolice, std::move(F), A, Style);
  };
  // The closure owns a copy of the text, since it is called long after this method has returned.
  const auto texte = [](const char* T) { return [t = std::string(T)] { return t; }; };
  // The currency line of the header (pivot) and of the totals (as entered).
  const auto monnaie = [this](bool Totaux) {
    // Exactly one of the two places names the currency. With amounts as entered the header stays
    // blank and the totals name it; with converted amounts it is the reverse.
    return [this, Totaux] {
      return FOptions.TellesQueSaisies == Totaux ? LibelleMonnaieEdition() : std::string();
    };
  };
  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEnTete");
  e.Height = 36;
  expr(e, "QRLabelDossier", 0, 0, 120, LibelleDossierEdition);
  // Kept as a member because its caption is set at each print.
  FTitre = &e.Ajouter<TQRLabel>("QRLabelTitre");
  FTitre->Left = 0, FTitre->Top = 5, FTitre->Width = 190, FTitre->Height = 6, FTitre->Alignment = taCentre;
  FTitre->Font.Taille = 12, FTitre->Font.Style = fsGras;
  expr(e, "QRLabelPeriode", 0, 12, 120, [this] { return FPeriode; });
  expr(e, "QRLabelMonnaie", 120, 12, 70, monnaie(false), taDroite);
  const bool parCode = FFamille == TFamilleListeImmos::flRegroupement || FFamille == TFamilleListeImmos::flSection;
  // By grouping or section the label starts at 22 and not 14, to make room for the second code. It
  // is narrowed by as much: 14 + 50 and 22 + 42 both end at 64, where the currency begins.
  const struct {
    const char* T;
    double X, Y, L;
    TAlignementTexte A;
  } titres[] = {{"Lib Immobilisation", parCode ? 22.0 : 14.0, 18, parCode ? 42.0 : 50.0, taGauche},
                {"Devise", 64, 18, 8, taGauche},         {"Date Acquis.", 72, 18, 16, taGauche},
                {"Quantité ", 88, 18, 14, taDroite},     {"Val. Entrée", 102, 18, 22, taDroite},
                {"T.V.A. Déduite", 124, 18, 22, taDroite}, {"Nom Fournisseur", 22, 21.5, 50, taGauche},
                {"Val. Vénale", 102, 21.5, 22, taDroite}, {"Val. d'Usage", 124, 21.5, 22, taDroite},
                {"Val. rés.", 146, 21.5, 22, taDroite},  {"Date Amort.", 0, 25, 16, taGauche},
                {"Taux", 16, 25, 10, taDroite},          {"Mode", 28, 25, 8, taGauche},
                {"Durée", 36, 25, 30, taGauche},         {"Base Amort.", 102, 25, 22, taDroite},
                {"Amort. Dépréc.", 124, 25, 22, taDroite}, {"Amort. Prat.", 146, 25, 22, taDroite},
                {"V.N.C.", 168, 25, 22, taDroite},       {"Type U.O.", 0, 28.5, 30, taGauche},
                {"Total U.O.", 102, 28.5, 22, taDroite}, {"U.O. pratiquées", 124, 28.5, 22, taDroite},
                {"Valeur Annuelle U.O.", 146, 28.5, 22, taDroite}};
  int n = 0;
  for (const auto& c : titres) expr(e, "QRLabelColonne" + std::to_string(n++), c.X, c.Y, c.L, texte(c.T), c.A, fsGras);
  // "Reg." and "Sec.", the one the inner sub-total gives hidden.
  // The key columns; the one the inner sub-total gives hidden with its values.
  const bool parNumero = FFamille == TFamilleListeImmos::flNumero || FFamille == TFamilleListeImmos::flDateEntree;
  // Blanks a heading when the inner group header already gives that code. FSsTotInt is read at
  // print time, because BeforePrint sets it after the layout is built.
  const auto sauf = [this](int Cache, const char* T) {
    return [this, Cache, t = std::string(T)] { return FSsTotInt == Cache ? std::string() : t; };
  };
  expr(e, "QRLabelPremier", 0, 18, 14, texte(parNumero ? "N° PCImmo" : "N° Immo"), taGauche, fsGras);
  if (FFamille == TFamilleListeImmos::flRegroupement) expr(e, "QRLabelSecond", 14, 18, 8, sauf(1, "Sec."), taGauche, fsGras);
  if (FFamille == TFamilleListeImmos::flSection) expr(e, "QRLabelSecond", 14, 18, 8, sauf(2, "Reg."), taGauche, fsGras);
  if (parCode) {
    expr(e, "QRLabelNpci", 0, 21.5, 22, sauf(3, "N° PCImmo"), taGauche, fsGras);
  } else {
    expr(e, "QRLabelReg", 0, 21.5, 8, sauf(2, "Reg."), taGauche, fsGras);
    expr(e, "QRLabelSec", 10, 21.5, 8, sauf(1, "Sec."), taGauche, fsGras);
  }

  // Puts the print state back to its start, so the same list can be printed several times with
  // changed options.
  r.BeforePrint = [this](TQuickRep& R) {
    // A sub-total that the family does not allow becomes 0 here. The bands below can thus test
    // FSsTotInt alone, and call ChampInterne only when it names a column.
    FSsTotInt = ChampInterne().empty() ? 0 : FOptions.SousTotal;
    FFctCode = FOptions.Acquisitions ? std::string() : std::string("ILIM");
    FTitre->Caption = FOptions.Titre;
    R.ReportTitle = TitreRapport();
    FCptCode.clear(), FCptCodeInt.clear();
    FGroupeOuvert = false;
    // The only reset of level 2, the report total, which has no group header to clear it.
    FTotaux = {};
    LibellePeriodeAcquisition(FOptions.DateDebut, FOptions.DateFin, FPeriode);
    // Never loaded (an empty dossier), the list has nothing to print.
    if (!FTable.Active()) return;
    if (FFamille == TFamilleListeImmos::flStructure) {
      // Components named or unnamed since the last print change which heads print.
      PoserFiltre();
      FTable.SetIndexName("IM_STRUCT_TETE");
    } else if (FFamille == TFamilleListeImmos::flDateEntree) {
      // Sorted by date while the group stays on the asset number: each asset still forms its own
      // group, in date order.
      FTable.SetIndexFieldNames("IM_DATE;IM_NPCI;IM_NUM");
    } else {
      // The sort must follow the groups, or one key would come back in several separate groups. By
      // account with sections it is "IM_NPCI;IM_SEC;IM_NUM", without inner level "IM_NPCI;IM_NUM",
      // and by number "IM_NUM" alone, not named twice.
      const std::string groupe = ChampGroupeListeImmos(FFamille), interne = ChampInterne();
      FTable.SetIndexFieldNames(groupe == "IM_NUM" ? groupe : groupe + (interne.empty() ? "" : ";" + interne) + ";IM_NUM");
    }
    FTable.First();
  };

  const std::string champGroupe = ChampGroupeListeImmos(FFamille);
  auto& compte = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCompte");
  compte.Height = 5;
  // A header per asset is not repeated on the next page.
  compte.ReprintOnNewPage = AvecSousTotaux();
  // Also evaluated when there is no row to read; the empty key avoids asking for a field then.
  compte.Expression = [this, champGroupe] {
    return FTable.Active() && !FTable.IsEmpty() ? FTable.FieldByName(champGroupe).AsString() : std::string();
  };
  expr(compte, "QRExprCompte", 0, 1, 190, [this] { return FEnteteCompte; }, taGauche, fsGras);
  // Runs for a new group and again when the header is repeated on a new page. The key tells the
  // two apart.
  compte.BeforePrint = [this, champGroupe](TQRCustomBand&, bool&) {
    const std::string cle = FTable.FieldByName(champGroupe).AsString();
    // The first group of a print is never a continuation, also when its key is empty.
    const bool suite = AvecSousTotaux() && FGroupeOuvert && cle == FCptCode;
    // Cleared for a new group only: on a repeated header, the amounts of the previous pages must
    // stay in the sub-total.
    if (!suite) FCptCode = cle, FTotaux[0] = {};
    FGroupeOuvert = true;
    TDataModuleBDDImmo& m = DataModuleBDDImmo();
    switch (FFamille) {
      case TFamilleListeImmos::flCompte:
        FEnteteCompte = "Compte n° " + cle + " " + LibelleCompteImmoEdition(cle);
        break;
      case TFamilleListeImmos::flStructure: FEnteteCompte = "Structure n° " + cle; break;
      case TFamilleListeImmos::flRegroupement:
        // Assets without a code form a group of their own, with a sentence for heading instead of
        // a lookup on an empty code.
        FEnteteCompte = cle.empty() ? std::string("Immobilisation(s) sans code de regroupement")
                                    : "Code de regroupement " + cle + " " +
                                          ChercherLibelleEdition(*m.TableREGROUPEMENT_IMMO(), "CODE_REG", cle, "LIB_REG");
        break;
      case TFamilleListeImmos::flSection:
        FEnteteCompte = cle.empty() ? std::string("Immobilisation(s) sans code de section")
                                    : "Code de Section " + cle + " " + ChercherLibelleEdition(*m.TableSECTION(), "CODE_SEC", cle, "LIB_SEC");
        break;
      default: FEnteteCompte = "Immobilisation n° " + cle; break;
    }
    if (suite) FEnteteCompte += "  (Suite)";
  };
  auto& interne = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupInterne");
  interne.Height = 4.5;
  interne.ReprintOnNewPage = true;
  // The main key is part of the inner one: section S1 under two accounts gives two keys, so its
  // sub-total does not run across both. Without inner level the key is constant and causes no
  // break.
  interne.Expression = [this, champGroupe] {
    if (FSsTotInt == 0 || !FTable.Active() || FTable.IsEmpty()) return std::string();
    return FTable.FieldByName(champGroupe).AsString() + "|" + FTable.FieldByName(ChampInterne()).AsString();
  };
  expr(interne, "QRExprInterne", 4, 0.5, 186, [this] { return FEnteteInterne; }, taGauche, fsGras);
  interne.BeforePrint = [this, champGroupe](TQRCustomBand&, bool& Imprimer) {
    // The band exists in every layout and is merely not printed when there is no inner level.
    // Returning early also avoids reading a column with an empty name.
    Imprimer = FSsTotInt != 0;
    if (!Imprimer) return;
    const std::string code = FTable.FieldByName(ChampInterne()).AsString();
    const std::string cle = FTable.FieldByName(champGroupe).AsString() + "|" + code;
    // Needs no flag for the first group, unlike the main header: the key holds at least "|", so it
    // cannot equal a cleared FCptCodeInt.
    const bool suite = cle == FCptCodeInt;
    if (!suite) FCptCodeInt = cle, FTotaux[1] = {};
    TDataModuleBDDImmo& m = DataModuleBDDImmo();
    const std::string lib = FSsTotInt == 1   ? ChercherLibelleEdition(*m.TableSECTION(), "CODE_SEC", code, "LIB_SEC")
                            : FSsTotInt == 2 ? ChercherLibelleEdition(*m.TableREGROUPEMENT_IMMO(), "CODE_REG", code, "LIB_REG")
                                             : LibelleCompteImmoEdition(code);
    FEnteteInterne = std::string(FSsTotInt == 1 ? "Section " : FSsTotInt == 2 ? "Regroup. " : "Compte n° ") + code + " " + lib +
                     (suite ? "  (Suite)" : "");
  };

  // Returns a reference to the single TLigne, which LireLigne overwrites for each asset; the cells
  // read it when they print.
  const auto l = [this]() -> const TLigne& { return *FLigne; };
  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 7.5;
  // The row is read before the cells of this band and before its child bands, which all take their
  // texts from FLigne.
  d.BeforePrint = [this](TQRCustomBand&, bool&) { LireLigne(); };
  const auto champ = [l](std::string TLigne::*C) { return [l, C] { return l().*C; }; };
  // The counterpart of sauf for values: the cell is blank when the inner header already shows its
  // code.
  const auto saufInterne = [this, l](int Cache, std::string TLigne::*C) {
    return [this, l, Cache, C] { return FSsTotInt == Cache ? std::string() : l().*C; };
  };
  expr(d, "QRExprNum", 0, 0.5, 14, champ(&TLigne::Num));
  // The second code is the section (1) by grouping and the grouping (2) by section; it disappears
  // when the inner level is on that same code.
  if (parCode) expr(d, "QRExprSecond", 14, 0.5, 8, saufInterne(FFamille == TFamilleListeImmos::flRegroupement ? 1 : 2, &TLigne::Second));
  expr(d, "QRExprLib", parCode ? 22 : 14, 0.5, parCode ? 42 : 50, champ(&TLigne::Lib));
  expr(d, "QRExprDevise", 64, 0.5, 8, champ(&TLigne::Devise));
  expr(d, "QRExprDate", 72, 0.5, 16, champ(&TLigne::Date));
  expr(d, "QRExprQte", 88, 0.5, 14, champ(&TLigne::Qte), taDroite);
  expr(d, "QRExprValEnt", 102, 0.5, 22, champ(&TLigne::ValEnt), taDroite);
  expr(d, "QRExprTva", 124, 0.5, 22, champ(&TLigne::Tva), taDroite);
  // FSsTotInt is 0 to 3, so -1 matches nothing: outside the lists by grouping and section the pair
  // of codes is always printed.
  expr(d, "QRExprCodes", 0, 4, 22, saufInterne(parCode ? 3 : -1, &TLigne::Codes));
  expr(d, "QRExprFour", 22, 4, 50, champ(&TLigne::Fournisseur));
  expr(d, "QRExprVenale", 102, 4, 22, champ(&TLigne::Venale), taDroite);
  expr(d, "QRExprUsage", 124, 4, 22, champ(&TLigne::Usage), taDroite);
  expr(d, "QRExprResiduelle", 146, 4, 22, champ(&TLigne::Residuelle), taDroite);
  // Each plan: its line, then its units line in the units-of-work mode only.
  TQRCustomBand* parent = &d;
  // Each band is the child of the one before, which fixes the order: detail, economic plan, its
  // units, fiscal plan, its units, notes.
  for (size_t p = 0; p < 2; ++p) {
    const std::string s = p == 0 ? "Eco" : "Fis";
    TQRChildBand& plan = r.AjouterEnfant(*parent, "ChildBand" + s);
    plan.Height = 3.5;
    const auto c = [l, p](std::string TLigne::TPlan::*C) { return [l, p, C] { return l().Plans[p].*C; }; };
    if (p == 1) expr(plan, "QRLabelFis", 0, 0, 6, texte("Fis."), taGauche, fsGras);
    expr(plan, "QRExprDate" + s, p == 1 ? 6 : 0, 0, 16, c(&TLigne::TPlan::Date));
    expr(plan, "QRExprTaux" + s, 16, 0, 10, c(&TLigne::TPlan::Taux), taDroite);
    expr(plan, "QRExprMode" + s, 28, 0, 8, c(&TLigne::TPlan::Mode));
    expr(plan, "QRExprDuree" + s, 36, 0, 30, c(&TLigne::TPlan::Duree));
    expr(plan, "QRExprBase" + s, 102, 0, 22, c(&TLigne::TPlan::Base), taDroite);
    expr(plan, "QRExprDeprec" + s, 124, 0, 22, c(&TLigne::TPlan::AmpraDeprec), taDroite);
    expr(plan, "QRExprAmpra" + s, 146, 0, 22, c(&TLigne::TPlan::Ampra), taDroite);
    expr(plan, "QRExprVnc" + s, 168, 0, 22, c(&TLigne::TPlan::Vnc), taDroite);
    TQRChildBand& uo = r.AjouterEnfant(plan, "ChildBandUO" + s);
    uo.Height = 3.5;
    // Decided asset by asset and plan by plan: the economic plan may show its units line while the
    // fiscal one does not.
    uo.BeforePrint = [l, p](TQRCustomBand&, bool& Imprimer) { Imprimer = l().Plans[p].UO; };
    expr(uo, "QRExprTypeUO" + s, 0, 0, 30, c(&TLigne::TPlan::TypeUO));
    expr(uo, "QRExprTotalUO" + s, 102, 0, 22, c(&TLigne::TPlan::TotalUO), taDroite);
    expr(uo, "QRExprPratUO" + s, 124, 0, 22, c(&TLigne::TPlan::PratUO), taDroite);
    expr(uo, "QRExprAnnuelUO" + s, 146, 0, 22, c(&TLigne::TPlan::AnnuelUO), taDroite);
    parent = &uo;
  }
  TQRChildBand& notes = r.AjouterEnfant(*parent, "ChildBandNotes");
  notes.Height = 4;
  // Needs both the option and a text, so assets without a note leave no gap in the list.
  notes.BeforePrint = [this, l](TQRCustomBand&, bool& Imprimer) { Imprimer = FOptions.Notes && !l().Notes.empty(); };
  expr(notes, "QRLabelNote", 0, 0.3, 10, texte("Note"), taGauche, fsGras);
  TQRExpr& memo = expr(notes, "QRExprNotes", 12, 0.3, 178, champ(&TLigne::Notes));
  // A long note wraps, and the band grows beyond its height of 4 to hold it.
  memo.WordWrap = memo.AutoStretch = true;

  // The totals' bands: entry value and VAT, then the economic and fiscal rows.
  const auto totaux = [&](TQRCustomBand& B, const std::string& Nom, std::function<std::string()> Libelle, const std::string& Rang,
                          int Niveau) {
    // Room for three rows: entry value and VAT at 1, the economic plan at 4.5 and the fiscal plan
    // at 8.
    B.Height = 12;
    // Niveau is captured by value and the amount read at print time, when the level holds the sum
    // of the rows printed so far.
    const auto m = [this, Niveau](Currency TTotauxListeImmos::*C) { return [this, Niveau, C] { return MontantListeImmos(FTotaux[Niveau].*C); }; };
    const auto mp = [this, Niveau](std::array<Currency, 2> TTotauxListeImmos::*C, size_t P) {
      return [this, Niveau, C, P] { return MontantListeImmos((FTotaux[Niveau].*C)[P]); };
    };
    expr(B, Nom + "Libelle", 0, 1, 60, std::move(Libelle), taGauche, fsGras);
    expr(B, Nom + "Monnaie", 60, 1, 40, monnaie(true));
    expr(B, Nom + "ValEnt", 102, 1, 22, m(&TTotauxListeImmos::ValEnt), taDroite, fsGras);
    expr(B, Nom + "Tva", 124, 1, 22, m(&TTotauxListeImmos::Tva), taDroite, fsGras);
    for (size_t p = 0; p < 2; ++p) {
      const double y = 4.5 + 3.5 * static_cast<double>(p);
      const std::string s = p == 0 ? "Eco" : "Fis";
      expr(B, Nom + "Rang" + s, 0, y, 30, [Rang] { return Rang; }, taGauche, fsGras);
      expr(B, Nom + "Plan" + s, 30, y, 30, texte(p == 0 ? "Economique" : "Fiscal"), taGauche, fsGras);
      expr(B, Nom + "Base" + s, 102, y, 22, mp(&TTotauxListeImmos::Base, p), taDroite, fsGras);
      expr(B, Nom + "Deprec" + s, 124, y, 22, mp(&TTotauxListeImmos::AmpraDeprec, p), taDroite, fsGras);
      expr(B, Nom + "Ampra" + s, 146, y, 22, mp(&TTotauxListeImmos::Ampra, p), taDroite, fsGras);
      expr(B, Nom + "Vnc" + s, 168, y, 22, mp(&TTotauxListeImmos::Vnc, p), taDroite, fsGras);
    }
  };
  auto& piedInterne = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandSousTotalInterne");
  interne.FooterBand = &piedInterne;
  // Level 1, cleared by the inner header. The label follows FSsTotInt, hence a closure and not a
  // fixed text.
  totaux(piedInterne, "QRExprSsTotInt",
         [this] {
           return std::string(FSsTotInt == 1 ? "Sous-total section" : FSsTotInt == 2 ? "Sous-total regroupement" : "Sous-total NPCI");
         },
         "Sous-total", 1);
  piedInterne.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = FSsTotInt != 0; };
  // With the key forgotten once the sub-total is out, the next inner header starts from zero and
  // without "(Suite)", whatever its key.
  piedInterne.AfterPrint = [this](TQRCustomBand&, bool) { FCptCodeInt.clear(); };
  auto& piedCompte = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandSousTotalCompte");
  // Linked in every family, including those where the band carries no amounts.
  compte.FooterBand = &piedCompte;
  if (AvecSousTotaux()) {
    // Level 0, cleared by the main header when its key changes.
    totaux(piedCompte, "QRExprSsTot", texte("Sous-total "), "Sous-total", 0);
    TQRChildBand& separateur = r.AjouterEnfant(piedCompte, "ChildBandSeparateur");
    separateur.Height = 3;
  } else {
    // The lists by asset have no sub-total: their footer is the separator.
    piedCompte.Height = 3;
  }
  auto& resume = r.AjouterBande(TQRBandType::rbSummary, "QRBandTotal");
  // Level 2, the sum of every printed asset. It adds the rows directly and not the sub-totals, so
  // it is also right in the lists that have none.
  totaux(resume, "QRExprTot", texte("Total "), "Total", 2);
  AjouterPiedPageEdition(r, "QRBandPied", TaillePolice, 190);
}

}  // namespace kel
