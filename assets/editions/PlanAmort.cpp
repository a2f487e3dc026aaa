// The five-year depreciation plan print (see PlanAmort.h).
#include "assets/editions/PlanAmort.h"

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/editions/OutilsEditions.h"
#include "assets/engine/CalculImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"
#include "reports/U_QuickRep.h"

namespace kel {

namespace {

// Prints a five-exercise depreciation plan from the asset register. Selectionner copies the
// register into the memory table FTable, counts the structures, then filters the rows. Construire
// only wires bands to lambdas, which run later, while the report prints. For each detail record
// LireLigne runs the depreciation engine, fills FLigne with the texts to show and adds the amounts
// to FSommes, which the group headings reset and the footers read. Select first, then print: the
// print's start sorts the table by the same fields that the groups break on.
constexpr double TaillePolicePlan = 6.5;

// An exercise is named by the year it ends in: one closing on 31 March 2024 counts as 2024
// wherever this is applied to FinExercice().
int AnneeDe(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return a;
}

// Blanks the zero allowances of the detail lines only; the sums call MontantListeImmos directly.
std::string CelluleSansZero(Currency C) { return C == Currency() ? std::string() : MontantListeImmos(C); }

}  // namespace

// One instance is reused for all the lines: LireLigne overwrites it before the detail band prints,
// and the band's expressions read it afterwards. A field left unset would therefore show the
// previous asset's text.
struct TPlanAmort::TLigne {
  std::string Num, Codes, Lib, Prev, Valeur, Base, Vnc;
  std::array<std::string, 5> Dotations;
  // The engine refused the asset (a disposal without its kind of exit): its line says why, without figures.
  bool EnErreur = false;
};

// FOptions is a reference, so the caller's options must outlive this object, and a change made to
// them is seen by the next selection or print. The report keeps the address of FTable and lambdas
// holding this.
TPlanAmort::TPlanAmort(const TOptionsPlanAmort& Options)
    : FOptions(Options), FRapport(std::make_unique<TQuickRep>()), FLigne(std::make_unique<TLigne>()) {
  FTable.SetName("kbmMemTableIMMOBILISATION");
  Construire();
}

// Defined here because TLigne and TQuickRep are incomplete types in the header, and unique_ptr
// needs them complete to delete them.
TPlanAmort::~TPlanAmort() = default;

// Looks up without inserting, so an asset that heads no structure gives 0 and leaves the map as it
// was.
int32_t TPlanAmort::NbEnreg(const std::string& Immo) {
  const auto i = FNbStructure.find(Immo);
  return i == FNbStructure.end() ? 0 : i->second;
}

// Second stage of the filter, which needs FAnneeEx and FNbStructure already set. In mode "D" the
// start year plus the duration must reach the current exercise: 2018 with 5 years is kept for 2023
// and dropped for 2024. A null date counts as year 0. In the other modes something must remain of
// the base: 1000 less 900 practised less 100 of IM_AMPRA_DEPREC gives 0, so the asset is dropped.
bool TPlanAmort::Retenir(TMemTable& T) {
  const std::string p = ChampFisEco(FOptions.Fiscal);
  const auto montant = [&T](const std::string& C) { return MontantChampListeImmos(T, C.c_str()); };
  bool garder;
  if (Trim(T.FieldByName("IM_" + p + "_MODE").AsString()) == "D") {
    const TField& d = T.FieldByName("IM_" + p + "_DATE");
    const int debut = d.IsNull() ? 0 : AnneeDe(d.AsDateTime());
    garder = debut + KELFormater::Arrondi(T.FieldByName("IM_" + p + "_DUR").AsFloat()) >= FAnneeEx;
  } else {
    garder = montant("IM_" + p + "_BASE") - montant("IM_" + p + "_AMPRA") - montant("IM_AMPRA_DEPREC_" + p) > Currency();
  }
  // A structure's head that is its structure's only asset has nothing to print under it.
  if (garder && FOptions.Rupture == 1) garder = NbEnreg(T.FieldByName("IM_NUM").AsString()) != 1;
  // The count covers the whole register, not the selection. An asset whose number names no
  // structure counts 0 and stays; a head with one component counts 2 and stays too.
  return garder;
}

// Works in passes over the same table: count the structures unfiltered, filter by the user's
// choice to compute the result, then narrow the filter with Retenir. The result is thus taken
// before Retenir drops anything.
bool TPlanAmort::Selectionner(const TSelectionPlanAmortCinq& S) {
  FAnneeEx = AnneeDe(FinExercice());
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_IMMO", "SELECT * FROM IMMOBILISATIONS ORDER BY IM_NPCI, IM_NUM");
  FTable.SetFiltered(false);
  FTable.LoadFromDataSet(*q, mtcpoStructure);
  // The maps are rebuilt while the filter is off; counting filtered rows would make a structure
  // look smaller than it is and Retenir would drop its head.
  FNbStructure.clear(), FLibTete.clear();
  for (FTable.First(); !FTable.Eof(); FTable.Next()) {
    const std::string s = FTable.FieldByName("IM_STRUCT").AsString();
    ++FNbStructure[s];
    if (FTable.FieldByName("IM_STRUCT_TYPE").AsBoolean()) FLibTete[s] = FTable.FieldByName("IM_LIB").AsString();
  }
  // Selectionner can run again on the same table, so the index is added only when it is not there
  // yet. The print picks it by name for the structure break.
  if (FTable.IndexDefs().IndexOf("IM_STRUCT_NUM") < 0)
    FTable.AddIndex("IM_STRUCT_NUM", "IM_STRUCT;IM_STRUCT_TYPE;IM_NUM", 0, "IM_STRUCT_TYPE");
  TSelectionListeImmos plages = S.Plages;
  // One missing bound cancels both: a start date with an end date of 0 still selects from year 1
  // to 9999.
  if (S.ToutesDates || plages.DateDeb <= 0 || plages.DateFin <= 0)
    plages.DateDeb = EncodeDate(1, 1, 1), plages.DateFin = EncodeDate(9999, 12, 31);
  plages.Origine = -2;
  const std::string p = ChampFisEco(FOptions.Fiscal);
  // Captures copies, since the handler goes on running after this method has returned and its
  // locals are gone.
  const auto selection = [plages, S, p](TMemTable& D) {
    if (!RetenirImmoListe(D, plages)) return false;
    const TField& o = D.FieldByName("IM_INTIT_ORIG_INT");
    // A null origin counts as 0, so such an asset belongs to the plan of the assets that are not
    // leased.
    const int origine = o.IsNull() ? 0 : o.AsInteger();
    if ((origine == 3 || origine == 7) != S.CreditBail) return false;
    return Trim(D.FieldByName("IM_" + p + "_MODE").AsString()) != "N" && MontantChampListeImmos(D, ("IM_" + p + "_BASE").c_str()) != Currency();
  };
  FTable.SetOnFilterRecord([selection](TMemTable& D, bool& Accepter) { Accepter = selection(D); });
  FTable.SetFiltered(true);
  bool reste = false;
  // Stops at the first asset whose base exceeds the depreciation practised; one is enough for a
  // true result.
  for (FTable.First(); !FTable.Eof() && !reste; FTable.Next())
    reste = MontantChampListeImmos(FTable, ("IM_" + p + "_BASE").c_str()) - MontantChampListeImmos(FTable, ("IM_" + p + "_AMPRA").c_str()) > Currency();
  // Retenir comes last, so it is asked only about assets that the user's choice already accepts.
  FTable.SetOnFilterRecord([this, selection](TMemTable& D, bool& Accepter) { Accepter = selection(D) && Retenir(D); });
  FTable.SetFiltered(false);
  FTable.SetFiltered(true);
  FTable.First();
  return reste;
}

// Walks the filtered rows, so it answers for the selection, and false when that is empty. It moves
// the table's cursor.
bool TPlanAmort::AvecComposant() {
  for (FTable.First(); !FTable.Eof(); FTable.Next())
    if (!FTable.FieldByName("IM_STRUCT_TYPE").AsBoolean()) return true;
  return false;
}

// Both the sort order and the group's break expression come from here; they must agree, or one
// code would open several groups.
std::string TPlanAmort::ChampGroupe() const {
  switch (FOptions.Rupture) {
    case 1: return "IM_STRUCT";
    case 2: return "IM_SEC";
    case 3: return "IM_REG";
    default: return "IM_NPCI";
  }
}

// An empty result means no inner group: when none is asked for, when the inner code repeats the
// break (section inside section, Rupture 2 with SsTotInt 1), and for a structure break whatever
// the inner code.
std::string TPlanAmort::ChampInterne() const {
  const int c = FOptions.SsTotInt;
  switch (FOptions.Rupture) {
    case 0: return c == 1 ? "IM_SEC" : c == 2 ? "IM_REG" : "";
    case 2: return c == 2 ? "IM_REG" : c == 3 ? "IM_NPCI" : "";
    case 3: return c == 1 ? "IM_SEC" : c == 3 ? "IM_NPCI" : "";
    default: return "";
  }
}

// Must run exactly once for each detail record, printed or not, because it adds to the sums as
// well as filling the line.
void TPlanAmort::LireLigne() {
  TMemTable& t = FTable;
  TLigne& l = *FLigne;
  const std::string p = ChampFisEco(FOptions.Fiscal);
  l.Num = t.FieldByName("IM_NUM").AsString();
  l.Lib = t.FieldByName("IM_LIB").AsString();
  const std::string reg = t.FieldByName("IM_REG").AsString(), sec = t.FieldByName("IM_SEC").AsString();
  // The code already named by the inner heading is left out: under an inner section only the
  // grouping is shown, otherwise both, as "reg / sec".
  l.Codes = LowerCase(FSsTotInt == 1 ? reg : FSsTotInt == 2 ? sec : reg + " / " + sec);
  const Currency base = MontantChampListeImmos(t, ("IM_" + p + "_BASE").c_str());
  const Currency absolu = base < Currency() ? Currency() - base : base;
  l.Base = PlacerSymboleMonetaire(MontantListeImmos(absolu), base < Currency(), FormatSettings());
  TCalculImmo calcul(l.Num, FinExercice(), MonnaieDossier(), true, 5, true, false, false, 40);
  calcul.SetDataSet(&t);
  try {
    calcul.Executer();
  } catch (const EGestion& e) {
    // One asset the engine cannot compute costs its own line only: printed, even in a centralised plan, with the
    // reason in place of its allowances, and left out of the sums.
    l.EnErreur = true;
    l.Prev = e.what();
    const Currency val = MontantChampListeImmos(t, "IM_VAL");
    // With no engine result to ask, the sign comes from the record's own IM_NEG; the normal path
    // below uses the engine's Negative.
    l.Valeur = MontantListeImmos(t.FieldByName("IM_NEG").AsBoolean() ? Currency() - val : val);
    // FLigne still holds the previous asset's figures, which would otherwise print beside the
    // error text.
    l.Dotations = {};
    l.Vnc.clear();
    return;
  }
  // Resets the mark of an earlier asset in error; left true, it would make a centralised plan
  // print this line.
  l.EnErreur = false;
  const TEnregImmo& e = FOptions.Fiscal ? calcul.ImmoFiscal() : calcul.ImmoEco();
  l.Prev = e.DateDebut > FinExercice() || t.FieldByName("IM_PREV").AsBoolean() ? "(Immo. prévisionnelle)" : "";
  const Currency val = MontantChampListeImmos(t, "IM_VAL");
  l.Valeur = MontantListeImmos(e.Negative ? Currency() - val : val);
  for (size_t i = 0; i < 5; ++i) {
    // The engine may return fewer than five allowances. With 400 and 200 only, the first two cells
    // are filled, the other three are blank and add zero.
    const Currency d = static_cast<int32_t>(i) < e.Dotation.Count() ? e.Dotation.LMontants(static_cast<int32_t>(i)) : Currency();
    l.Dotations[i] = CelluleSansZero(d);
    // Allowances go to the inner group, the group and the report at once.
    for (TSommesPlanAmort& s : FSommes) s.Dotations[i] += d;
  }
  l.Vnc = e.VNC > Currency() ? MontantListeImmos(e.VNC) : std::string();
  // The report level is left out on purpose here: the group footer carries the group's net book
  // value up, and adding it here too would count it twice.
  if (e.VNC > Currency()) FSommes[0].Vnc += e.VNC, FSommes[1].Vnc += e.VNC;
}

void TPlanAmort::Construire() {
  TQuickRep& r = *FRapport;
  r.Name = "QuickRepPlanAmort";
  r.ReportTitle = "Edition du plan d'amortissement";
  r.Page.Orientation = TQROrientation::poPortrait;
  r.Font.Nom = "Arial", r.Font.Taille = TaillePolicePlan;
  r.PrintIfEmpty = false;
  r.DataSet = &FTable;
  const auto expr = [](TQRCustomBand& B, const std::string& Nom, double X, double Y, double L, std::function<std::string()> F,
                       TAlignementTexte A = taGauche, uint8_t Style = 0) -> TQRExpr& {
    return ExprEdition(B, Nom, X, Y, L, TaillePolicePlan, std::move(F), A, Style);
  };
  const auto texte = [](const char* T) { return [t = std::string(T)] { return t; }; };
  // Reads FAnneeEx at print time: with 2024, the captions run from "Exercice 2024" to "Exercice
  // 2028".
  const auto exercice = [this](int I) { return [this, I] { return "Exercice " + std::to_string(FAnneeEx + I); }; };

  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEnTete");
  e.Height = 26;
  expr(e, "QRLabelDossier", 0, 0, 120, LibelleDossierEdition);
  TQRExpr& titre = expr(e, "QRLabelTitre", 0, 5, 190, [this] {
    return std::string(FOptions.Fiscal ? "Plan d'amortissement fiscal" : "Plan d'amortissement économique");
  }, taCentre, fsGras);
  titre.Font.Taille = 12;
  expr(e, "QRLabelMonnaie", 120, 12, 70, LibelleMonnaieEdition, taDroite);
  // "Reg" or "Sec" hidden where the break or the inner group names them.
  const auto cache = [this](const char* Champ) {
    return FOptions.Rupture == (std::string(Champ) == "IM_SEC" ? 2 : 3) || ChampInterne() == Champ;
  };
  expr(e, "QRLabelNum", 0, 18, 14, texte("N° Immo."), taGauche, fsGras);
  expr(e, "QRLabelReg", 14, 18, 8, [cache] { return cache("IM_REG") ? std::string() : std::string("Reg"); }, taGauche, fsGras);
  expr(e, "QRLabelSec", 24, 18, 8, [cache] { return cache("IM_SEC") ? std::string() : std::string("Sec"); }, taGauche, fsGras);
  expr(e, "QRLabelLib", 34, 18, 80, texte("Libellé"), taGauche, fsGras);
  expr(e, "QRLabelValeur", 0, 21.5, 22, texte("Valeur Acquisition"), taDroite, fsGras);
  expr(e, "QRLabelBase", 22, 21.5, 24, texte("Base"), taDroite, fsGras);
  // The columns start at 46, 68, 90, 112 and 134, and the last ends at 156, where the net book
  // value begins. The detail and the sums repeat these positions and must move with them.
  for (int i = 0; i < 5; ++i) expr(e, "QRLabelEx" + std::to_string(i), 46 + 22.0 * i, 21.5, 22, exercice(i), taDroite, fsGras);
  expr(e, "QRLabelVnc", 156, 21.5, 22, texte("V.N.C."), taDroite, fsGras);

  // Clears what an earlier print left, so the same object can print again.
  r.BeforePrint = [this](TQuickRep&) {
    FAnneeEx = AnneeDe(FinExercice());
    // Settles the inner level for the whole print; the bands test FSsTotInt and not the raw
    // option, which may name a combination that has no inner group.
    FSsTotInt = ChampInterne().empty() ? 0 : FOptions.SsTotInt;
    FCptCode.clear(), FCptCodeInt.clear();
    FGroupeOuvert = false;
    FSommes = {};
    if (!FTable.Active()) return;
    if (FOptions.Rupture == 1) {
      FTable.SetIndexName("IM_STRUCT_NUM");
    } else {
      const std::string interne = ChampInterne();
      // Equal keys must be adjacent for the groups to break properly. Chart number with an inner
      // grouping, for instance, sorts on IM_NPCI;IM_REG;IM_NUM.
      FTable.SetIndexFieldNames(ChampGroupe() + (interne.empty() ? "" : ";" + interne) + ";IM_NUM");
    }
    FTable.First();
  };

  // The address is taken when the report is built and followed when a heading prints, so the data
  // module must outlive the report.
  TDataModuleBDDImmo* m = &DataModuleBDDImmo();
  const auto libelle = [m](const std::string& Champ, const std::string& Code) {
    if (Champ == "IM_SEC") return ChercherLibelleEdition(*m->TableSECTION(), "CODE_SEC", Code, "LIB_SEC");
    if (Champ == "IM_REG") return ChercherLibelleEdition(*m->TableREGROUPEMENT_IMMO(), "CODE_REG", Code, "LIB_REG");
    return LibelleCompteImmoEdition(Code);
  };
  const auto debut = [](const std::string& Champ) {
    return std::string(Champ == "IM_SEC" ? "Section " : Champ == "IM_REG" ? "Regroup. " : "Compte n° ");
  };
  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupRupture");
  groupe.Height = 5;
  groupe.ReprintOnNewPage = true;
  groupe.Expression = [this] { return FTable.Active() && !FTable.IsEmpty() ? FTable.FieldByName(ChampGroupe()).AsString() : std::string(); };
  expr(groupe, "QRExprRupture", 0, 1, 190, [this] { return FEntete; }, taGauche, fsGras);
  // Runs for a new group and again when the heading is repeated on a new page. Only a new key
  // resets the sums; resetting on a repeat would lose what the earlier pages added.
  groupe.BeforePrint = [this, libelle, debut](TQRCustomBand&, bool&) {
    const std::string champ = ChampGroupe(), cle = FTable.FieldByName(champ).AsString();
    // Without FGroupeOuvert, a first group with an empty code would equal the cleared FCptCode and
    // be announced as a continuation.
    const bool suite = FGroupeOuvert && cle == FCptCode;
    if (!suite) FCptCode = cle, FSommes[1] = {};
    FGroupeOuvert = true;
    if (FOptions.Rupture == 1) {
      const auto i = FLibTete.find(cle);
      FEntete = "Structure n° " + cle + " " + (i == FLibTete.end() ? std::string() : i->second);
    } else {
      FEntete = debut(champ) + cle + " " + libelle(champ, cle);
    }
    if (suite) FEntete += "  (Suite)";
  };
  auto& interne = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupInterne");
  interne.Height = 4.5;
  interne.ReprintOnNewPage = true;
  interne.Expression = [this] {
    if (FSsTotInt == 0 || !FTable.Active() || FTable.IsEmpty()) return std::string();
    // The outer key is part of the inner one, so section A under account 2154 and section A under
    // 2183 are two groups, "2154|A" and "2183|A".
    return FTable.FieldByName(ChampGroupe()).AsString() + "|" + FTable.FieldByName(ChampInterne()).AsString();
  };
  expr(interne, "QRExprInterne", 4, 0.5, 186, [this] { return FEnteteInt; }, taGauche, fsGras);
  interne.BeforePrint = [this, libelle, debut](TQRCustomBand&, bool& Imprimer) {
    Imprimer = FSsTotInt != 0;
    if (!Imprimer) return;
    const std::string champ = ChampInterne(), code = FTable.FieldByName(champ).AsString();
    const std::string cle = FTable.FieldByName(ChampGroupe()).AsString() + "|" + code;
    // No opened flag is needed here: the key holds at least the "|" and cannot equal the cleared
    // string.
    const bool suite = cle == FCptCodeInt;
    if (!suite) FCptCodeInt = cle, FSommes[0] = {};
    FEnteteInt = debut(champ) + code + " " + libelle(champ, code) + (suite ? "  (Suite)" : "");
  };

  const auto l = [this]() -> const TLigne& { return *FLigne; };
  // Takes a pointer to member and reads it when the cell prints, after LireLigne has filled the
  // line.
  const auto champ = [l](std::string TLigne::*C) { return [l, C] { return l().*C; }; };
  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 7.5;
  // A centralised plan sums the lines without printing them, but for the line of an asset in error.
  d.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    LireLigne();
    Imprimer = !FOptions.Centralise || FLigne->EnErreur;
  };
  expr(d, "QRExprNum", 0, 0.5, 14, champ(&TLigne::Num));
  expr(d, "QRExprCodes", 14, 0.5, 20, champ(&TLigne::Codes));
  expr(d, "QRExprLib", 34, 0.5, 80, champ(&TLigne::Lib));
  expr(d, "QRExprPrev", 120, 0.5, 60, champ(&TLigne::Prev));
  expr(d, "QRExprValeur", 0, 4, 22, champ(&TLigne::Valeur), taDroite);
  expr(d, "QRExprBase", 22, 4, 24, champ(&TLigne::Base), taDroite);
  for (size_t i = 0; i < 5; ++i)
    expr(d, "QRExprEx" + std::to_string(i), 46 + 22.0 * static_cast<double>(i), 4, 22, [l, i] { return l().Dotations[i]; }, taDroite);
  expr(d, "QRExprVnc", 156, 4, 22, champ(&TLigne::Vnc), taDroite);

  // Niveau is the index in FSommes: 0 for the inner group, 1 for the group, 2 for the report. It
  // is copied into the cells' lambdas, which outlive this method.
  const auto sommes = [&](TQRCustomBand& B, const std::string& Nom, std::function<std::string()> Libelle, int Niveau) {
    B.Height = 5;
    expr(B, Nom + "Libelle", 0, 1, 46, std::move(Libelle), taGauche, fsGras);
    for (size_t i = 0; i < 5; ++i)
      expr(B, Nom + "Ex" + std::to_string(i), 46 + 22.0 * static_cast<double>(i), 1, 22,
           [this, Niveau, i] { return MontantListeImmos(FSommes[static_cast<size_t>(Niveau)].Dotations[i]); }, taDroite, fsGras);
    expr(B, Nom + "Vnc", 156, 1, 22, [this, Niveau] { return MontantListeImmos(FSommes[static_cast<size_t>(Niveau)].Vnc); }, taDroite, fsGras);
  };
  auto& piedInterne = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandSousTotalInterne");
  interne.FooterBand = &piedInterne;
  sommes(piedInterne, "QRExprSsTotInt", [this] {
    return std::string(FSsTotInt == 1 ? "Sous-total section" : FSsTotInt == 2 ? "Sous-total regroup." : "Sous-total PCI.");
  }, 0);
  piedInterne.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = FSsTotInt != 0; };
  // Forgets the closed inner group, so that the next inner heading starts a new sum even if its
  // key is the same.
  piedInterne.AfterPrint = [this](TQRCustomBand&, bool) { FCptCodeInt.clear(); };
  TQRChildBand& sepInterne = r.AjouterEnfant(piedInterne, "ChildBandSeparateurInterne");
  sepInterne.Height = 2;
  auto& pied = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandSousTotal");
  groupe.FooterBand = &pied;
  sommes(pied, "QRExprSsTot", texte("Sous-total "), 1);
  // Carries the group's net book value to the report once its footer is printed; the group's own
  // sum stays until the next new heading clears it.
  pied.AfterPrint = [this](TQRCustomBand&, bool) { FSommes[2].Vnc += FSommes[1].Vnc; };
  TQRChildBand& sep = r.AjouterEnfant(pied, "ChildBandSeparateur");
  sep.Height = 3;
  auto& resume = r.AjouterBande(TQRBandType::rbSummary, "QRBandTotal");
  sommes(resume, "QRExprTot", texte("Total "), 2);
  AjouterPiedPageEdition(r, "QRBandPied", TaillePolicePlan, 190);
}

}  // namespace kel
