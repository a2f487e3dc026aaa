// The asset history follow-up (see SuiviHistoImmo.h).
#include "assets/yearend/SuiviHistoImmo.h"

#include <set>
#include <vector>

#include "assets/editions/OutilsEditions.h"
#include "assets/engine/U_UtilsImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "reports/U_QuickRep.h"

namespace kel {

namespace {

std::string MontantHisto(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
// A zero date, as an unset one reads, prints as blank.
std::string DateHisto(TDateTime D) { return D > 0 ? KELFormater::Date(D) : std::string(); }

// Indexed by TRuptureHisto, like the title and caption tables in Construire: account, number,
// structure, regrouping, section. Changing the order of the enumeration means changing all of
// them.
constexpr const char* ChampsRuptureHisto[] = {"IM_NPCI", "IM_NUM", "IM_STRUCT", "IM_REG", "IM_SEC"};
// Indexed by the sub-sort: 1 section, 2 regrouping, 3 account; 0 stands for none and is tested
// before the table is used for sorting or grouping.
constexpr const char* ChampsSousHisto[] = {"", "IM_SEC", "IM_REG", "IM_NPCI"};

}  // namespace

// Refuses a sub-sort on the field the break already uses, which would split nothing: by account, 3
// is closed, by section, 1. Breaks by number and by structure accept 0 alone.
bool SousClassementHistoOuvert(TRuptureHisto R, TSousClassementHisto S) {
  if (S == 0) return true;
  switch (R) {
    case rhCompte: return S != 3;
    case rhRegroupement: return S != 2;
    case rhSection: return S != 1;
    default: return false;
  }
}

// Turns a forbidden pair into "no sub-sort" instead of failing: a break by section with sub-sort 1
// gives 0.
TSousClassementHisto SousClassementHistoPermis(TRuptureHisto R, TSousClassementHisto S) {
  return SousClassementHistoOuvert(R, S) ? S : 0;
}

// Fills Table with one row per archived year of each selected asset, then filters and sorts it for
// the print. An empty history or a dossier without components ends early with its own flag, which
// lets the caller tell these cases from a selection that matched nothing.
TChargementHisto ChargerSuiviHisto(const TSelectionHisto& S, TMemTable& Table) {
  TChargementHisto r;
  // Done before the early returns, so that rows from an earlier selection do not remain behind a
  // flagged result.
  if (Table.Active()) Table.EmptyTable();
  std::unique_ptr<TKELQuery> n = KELBdd::CreerRequete("DB_D_IMMO", "SELECT COUNT(*) AS NbEnreg FROM ARCHIVAGE_IMMO ");
  if (n->FieldByName("NbEnreg").AsInteger() == 0) {
    r.AucunHistorique = true;
    return r;
  }
  // The components and their structures.
  std::set<std::string> structures, composants;
  // For a print by structure, collects the numbers of the components, the assets whose structure
  // flag is false, and the structures they point to. Both sets serve the filter further down.
  if (S.Rupture == rhStructure) {
    std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete("DB_D_IMMO", "SELECT IM_NUM, IM_STRUCT, IM_STRUCT_TYPE FROM IMMOBILISATIONS");
    for (c->First(); !c->Eof(); c->Next())
      if (!c->FieldByName("IM_STRUCT_TYPE").AsBoolean())
        structures.insert(c->FieldByName("IM_STRUCT").AsString()), composants.insert(c->FieldByName("IM_NUM").AsString());
    if (composants.empty()) {
      r.AucunComposant = true;
      return r;
    }
  }
  std::string conditions;
  std::vector<std::pair<std::string, std::string>> textes;
  // Adds the range conditions on the asset table and puts their parameter names and values in
  // textes, bound after the query is created.
  conditions += ConditionsPlagesImmo(S, textes, "I.");
  // Both bounds are included. The dates travel as separate year, month and day parameters, so
  // these names must match the prefixes D and F given to ParametrerDateEdition below.
  if (!S.ToutesDates)
    conditions += " AND I.IM_DATE >= DATESERIAL(:DA, :DM, :DJ) AND I.IM_DATE <= DATESERIAL(:FA, :FM, :FJ)";
  // The inner join repeats the asset's columns on each archived year and leaves out assets without
  // history. The condition 1 = 1 lets what follows start with AND.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO",
      "SELECT I.*, A.AI_DATE, A.AI_DOT_ECO, A.AI_BASE_ECO, A.AI_TAUX_ECO, A.AI_AMPRA_ECO, A.AI_AMPRA_DEPREC_ECO, "
      "A.AI_DOT_FIS, A.AI_BASE_FIS, A.AI_AMPRA_FIS, A.AI_AMPRA_DEPREC_FIS, A.AI_MODE_ECO, A.AI_MODE_FIS, "
      "A.AI_SORTIE_AMPRA, A.AI_SORTIE_VNC FROM IMMOBILISATIONS I INNER JOIN ARCHIVAGE_IMMO A ON I.IM_NUM = A.IM_NUM "
      "WHERE 1 = 1" + conditions,
      false);
  for (const auto& [nom, valeur] : textes) q->ParamByName(nom).SetAsString(valeur);
  if (!S.ToutesDates) {
    ParametrerDateEdition(*q, "D", S.AcquisitionDeb), ParametrerDateEdition(*q, "F", S.AcquisitionFin);
  }
  q->Open();
  Table.SetIndexName("");
  Table.LoadFromDataSet(*q, mtcpoStructure);
  // The loop header has no step: Delete already brings the next row under the cursor, and a
  // further Next would skip a row unchecked.
  for (Table.First(); !Table.Eof();) {
    const std::string num = Table.FieldByName("IM_NUM").AsString();
    // Unless fully depreciated assets are wanted, rows whose present net value is zero go: a base
    // of 10,000 less 9,000 of depreciation and 1,000 of impairment gives 0. The test uses the
    // asset's current figures, not those of the archived year, so an asset's rows stay or go
    // together.
    bool garder = S.AvecImmosAmorties || Table.FieldByName("IM_ECO_BASE").AsCurrency() -
                                                 Table.FieldByName("IM_ECO_AMPRA").AsCurrency() -
                                                 Table.FieldByName("IM_AMPRA_DEPREC_ECO").AsCurrency() != Currency();
    // By structure, keeps the components and the structures at least one component refers to; a
    // structure without components drops out.
    if (garder && S.Rupture == rhStructure) garder = structures.count(num) != 0 || composants.count(num) != 0;
    if (garder)
      Table.Next();
    else
      Table.Delete();
  }
  const TSousClassementHisto sous = SousClassementHistoPermis(S.Rupture, S.SousClassement);
  // The sort must follow the nesting of the report's groups, as a group starts anew whenever its
  // value changes. By account with sub-sort 1 the key is IM_NPCI;IM_SEC;IM_NUM;AI_DATE. The date
  // comes last so that the running derogatory total of an asset adds up year after year.
  std::string ordre = ChampsRuptureHisto[S.Rupture];
  if (S.Rupture == rhStructure) ordre += ";IM_STRUCT_TYPE";
  if (sous != 0) ordre += std::string(";") + ChampsSousHisto[sous];
  // Left out for a break by number, where IM_NUM already leads the key.
  if (S.Rupture != rhNumero) ordre += ";IM_NUM";
  ordre += ";AI_DATE";
  // By structure, the flag is sorted in descending order, which puts the structure's own rows
  // before those of its components.
  Table.AddIndex("ORDRE_HISTO", ordre, TIndexOptions{}, S.Rupture == rhStructure ? "IM_STRUCT_TYPE" : "");
  Table.SetIndexName("ORDRE_HISTO");
  Table.First();
  // Counts history rows, not assets: two assets with three archived years each give 6.
  r.Lignes = Table.RecordCount();
  return r;
}

// ---- The print -------------------------------------------------------------------------------------------------

TEtatSuiviHisto::TEtatSuiviHisto() : FRapport(std::make_unique<TQuickRep>()) { Construire(); }

TEtatSuiviHisto::~TEtatSuiviHisto() = default;

// Sets the pointer used by the expressions and the data set the report walks through; they must be
// the same table, or the cells would not follow the printed row. The table has to stay alive while
// the report prints.
void TEtatSuiviHisto::SetTable(TMemTable* Table) {
  FTable = Table;
  FRapport->DataSet = Table;
}

// Gives an empty text when there is no open table or no such column, so a caption can be built
// without checking first.
std::string TEtatSuiviHisto::Champ(const char* Nom) const {
  if (FTable == nullptr || !FTable->Active() || FTable->FindField(Nom) == nullptr) return {};
  return FTable->FieldByName(Nom).AsString();
}

// Amount of the current row in the dossier's currency; a null field or a closed table counts as
// zero.
Currency TEtatSuiviHisto::Montant(const char* Nom) const {
  if (FTable == nullptr || !FTable->Active() || FTable->FieldByName(Nom).IsNull()) return {};
  const Currency v = FTable->FieldByName(Nom).AsCurrency();
  // A franc asset in a euro dossier (or the reverse) shows the dossier's currency.
  const std::string monnaie = Champ("IM_MONNAIE");
  const char dossier = MonnaieDossier();
  // Converts only between 'E' and 'F', judged by the first letter of the asset's currency. An
  // asset in "F" in a dossier in 'E' is converted; an asset without a currency, in the dossier's
  // own or in a third one is shown as stored.
  if (monnaie.empty() || monnaie[0] == dossier || (monnaie[0] != 'E' && monnaie[0] != 'F') ||
      (dossier != 'E' && dossier != 'F'))
    return v;
  return ConvertirFrancEuro(dossier, v, 0);
}

// Builds the bands once, from the constructor, when no table is set yet. The cells therefore hold
// functions that read the table, Rupture and SousClassement at print time, and the same object can
// print another break without being rebuilt.
void TEtatSuiviHisto::Construire() {
  TQuickRep& r = *FRapport;
  r.Name = "QuickReportSuiviImmos";
  r.Page.Orientation = TQROrientation::poPortrait;
  r.Font.Nom = "Arial", r.Font.Taille = 6;
  r.PrintIfEmpty = false;
  static const char* const titres[] = {"Suivi de l'historique (par n° de compte)", "Suivi de l'historique (par n° d'immobilisation)",
                                       "Suivi de l'historique (par structure)", "Suivi de l'historique (par n° de regroupement)",
                                       "Suivi de l'historique (par n° de section)"};
  // Clears the asset number left by an earlier print and takes the title from the break in force
  // now.
  r.BeforePrint = [this](TQuickRep& R) {
    NumImmo.clear();
    R.ReportTitle = titres[Rupture];
  };
  const auto expr = [](TQRCustomBand& B, const std::string& Nom, double X, double Y, double W,
                       std::function<std::string()> F, TAlignementTexte A = taGauche, uint8_t Style = 0) -> TQRExpr& {
    return ExprEdition(B, Nom, X, Y, W, 6, std::move(F), A, Style);
  };
  // Keeps its own copy of the text, so the argument need not outlive the call.
  const auto texte = [](const char* T) { return [t = std::string(T)] { return t; }; };
  // Keeps the pointer itself, not a copy: pass string literals. Cells whose field name is
  // assembled in a loop capture a std::string by value instead.
  const auto montant = [this](const char* C) { return [this, C] { return MontantHisto(Montant(C)); }; };

  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  e.Height = 32;
  expr(e, "QRLabelDossier", 0, 0, 120, [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); });
  TQRExpr& titre = expr(e, "QRLabelTitre", 0, 5, 190, [this] { return std::string(titres[Rupture]); }, taCentre, fsGras);
  titre.Font.Taille = 11, titre.Height = 6;
  expr(e, "QRLabelPeriode", 0, 12, 120, [] { return "Du " + DateHisto(DebutExercice()) + " au " + DateHisto(FinExercice()); });
  expr(e, "QRLabelMonnaie", 120, 12, 70,
       [] { return DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieDossier()); },
       taDroite);
  const struct {
    const char* T;
    double X, Y, W;
  } colonnes[] = {{"Numéro", 0, 18, 12},        {"Compte", 12, 18, 14},        {"Reg.", 26, 18, 8},
                  {"Sec.", 34, 18, 8},          {"Désignation", 42, 18, 40},   {"Fournisseur", 42, 21, 40},
                  {"Date acq.", 82, 18, 14},    {"Devise", 96, 18, 8},         {"Qté.", 104, 18, 8},
                  {"Valeur", 112, 18, 18},      {"TVA", 130, 18, 16},          {"Date Amort.", 82, 24.5, 14},
                  {"Taux", 96, 24.5, 10},       {"Mode", 106, 24.5, 8},        {"Durée", 114, 24.5, 16},
                  {"Base Amort.", 130, 24.5, 16}, {"Date dotation", 0, 28, 14}, {"Dotation", 14, 28, 18},
                  {"Amort. Prat. Déb.", 32, 28, 20}, {"Amort. Prat. Dépréc. Déb.", 52, 28, 30}, {"V.N.C", 96, 28, 18},
                  {"Cumul Dérogatoire", 150, 28, 20}, {"Dérogatoire", 130, 28, 18}};
  // The counter gives each column heading a name of its own.
  int n = 0;
  for (const auto& c : colonnes) expr(e, "QRLabelColonne" + std::to_string(n++), c.X, c.Y, c.W, texte(c.T), taGauche, fsGras);

  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupRupture");
  groupe.Height = 5;
  groupe.Expression = [this] { return Champ(ChampsRuptureHisto[Rupture]); };
  expr(groupe, "QRExprRupture", 0, 1, 190, [this] {
    static const char* const c[] = {"Compte n°", "", "Structure n°", "Regroup. n°", "Section n°"};
    return std::string(c[Rupture]) + " " + Champ(ChampsRuptureHisto[Rupture]);
  }, taGauche, fsGras);
  // By number, the asset's own header already shows what this band would say, so it is not
  // printed.
  groupe.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = Rupture != rhNumero; };
  auto& sous = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupSous");
  sous.Height = 4.5;
  // Without a sub-sort the expression stays constant, so its value never marks a new group, and
  // BeforePrint hides the band.
  sous.Expression = [this] { return SousClassement == 0 ? std::string() : Champ(ChampsSousHisto[SousClassement]); };
  expr(sous, "QRExprSous", 4, 0.5, 186, [this] {
    static const char* const c[] = {"", "Section n°", "Regroup. n°", "Compte n°"};
    return std::string(c[SousClassement]) + " " + Champ(ChampsSousHisto[SousClassement]);
  }, taGauche, fsGras);
  sous.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = SousClassement != 0; };

  // The asset's header, once per asset: its running derogatory starts again.
  auto& entete = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupImmo");
  entete.Height = 15;
  entete.Expression = [this] { return Champ("IM_NUM"); };
  // Without this reset, the derogatory total of one asset would run on into the next. It relies on
  // the sort keeping the rows of an asset together.
  entete.BeforePrint = [this](TQRCustomBand&, bool&) {
    NumImmo = Champ("IM_NUM");
    CumulDerogatoire = Currency();
  };
  expr(entete, "QRExprNum", 0, 1, 12, [this] { return Champ("IM_NUM"); }, taGauche, fsGras);
  expr(entete, "QRExprCompte", 12, 1, 14, [this] { return Champ("IM_NPCI"); });
  expr(entete, "QRExprRegSec", 26, 1, 16, [this] { return LowerCase(Champ("IM_REG") + " / " + Champ("IM_SEC")); });
  expr(entete, "QRExprLib", 42, 1, 40, [this] { return Champ("IM_LIB"); });
  expr(entete, "QRExprFour", 42, 4.5, 40, [this] { return Champ("IM_FOUR"); });
  // Unlike Champ and Montant, the date, rate and duration cells use FTable without a null test, so
  // SetTable must come before printing.
  expr(entete, "QRExprDate", 82, 1, 14, [this] { return DateHisto(FTable->FieldByName("IM_DATE").AsDateTime()); });
  expr(entete, "QRExprMonnaie", 96, 1, 8, [this] { return Champ("IM_MONNAIE"); });
  expr(entete, "QRExprQte", 104, 1, 8, [this] { return Champ("IM_QTE"); }, taDroite);
  expr(entete, "QRExprVal", 112, 1, 18, montant("IM_VAL"), taDroite);
  expr(entete, "QRExprTva", 130, 1, 16, montant("IM_TVA"), taDroite);
  // Two lines of the same layout, economic at 4.5 and fiscal at 8; the prefix ECO or FIS selects
  // the fields and keeps the cell names distinct.
  for (int k = 0; k < 2; ++k) {
    const double y = 4.5 + 3.5 * k;
    const std::string p = k == 0 ? "ECO" : "FIS", s = k == 0 ? "Eco " : "Fis ";
    expr(entete, "QRLabel" + p, 72, y, 10, texte(k == 0 ? "Eco " : "Fis "), taGauche, fsGras);
    expr(entete, "QRExprDate" + p, 82, y, 14, [this, p] { return DateHisto(FTable->FieldByName("IM_" + p + "_DATE").AsDateTime()); });
    expr(entete, "QRExprTaux" + p, 96, y, 10, [this, p] {
      return KELFormater::Nombre(FTable->FieldByName("IM_" + p + "_TAUX").AsCurrency(), ktcMonnetaire);
    }, taDroite);
    expr(entete, "QRExprMode" + p, 108, y, 6, [this, p] {
      const std::string m = Champ(("IM_" + p + "_MODE").c_str());
      // The mode stored as "M" is printed as units of production; other modes appear as stored.
      return m == "M" ? std::string("U.O") : m;
    });
    expr(entete, "QRExprDuree" + p, 114, y, 16, [this, p] { return DureeEnTexte(FTable->FieldByName("IM_" + p + "_DUR").AsFloat()); });
    expr(entete, "QRExprBase" + p, 130, y, 16, [this, p] { return MontantHisto(Montant(("IM_" + p + "_BASE").c_str())); }, taDroite);
  }
  expr(entete, "QRLabelHistorique", 0, 11.5, 30, texte("Historique"), taGauche, fsGras);

  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 7;
  const auto dot = [this](const char* C) { return Montant(C); };
  expr(d, "QRExprDateDot", 0, 0.3, 14, [this] { return DateHisto(FTable->FieldByName("AI_DATE").AsDateTime()); });
  // Economic line, then fiscal line.
  for (int k = 0; k < 2; ++k) {
    const double y = 0.3 + 3.2 * k;
    const std::string p = k == 0 ? "ECO" : "FIS";
    const std::string dotation = "AI_DOT_" + p, ampra = "AI_AMPRA_" + p, deprec = "AI_AMPRA_DEPREC_" + p, base = "AI_BASE_" + p;
    expr(d, "QRExprDot" + p, 14, y, 18, [this, dotation] { return MontantHisto(Montant(dotation.c_str())); }, taDroite);
    expr(d, "QRExprAmpra" + p, 32, y, 20, [this, ampra] { return MontantHisto(Montant(ampra.c_str())); }, taDroite);
    expr(d, "QRExprDeprec" + p, 52, y, 30, [this, deprec] { return MontantHisto(Montant(deprec.c_str())); }, taDroite);
    // Net value after the year's allowance: the base less the allowance, the depreciation already
    // taken and the impairment. A base of 10,000 with 2,000, 3,000 and 500 gives 4,500.
    expr(d, "QRExprVnc" + p, 96, y, 18, [this, dotation, ampra, deprec, base] {
      return MontantHisto(Montant(base.c_str()) - (Montant(dotation.c_str()) + Montant(ampra.c_str())) - Montant(deprec.c_str()));
    }, taDroite);
  }
  expr(d, "QRExprDerog", 130, 0.3, 18, [this] { return MontantHisto(FDerogatoire); }, taDroite);
  expr(d, "QRExprCumulDerog", 150, 0.3, 20, [this] { return MontantHisto(CumulDerogatoire); }, taDroite);
  // Works out both derogatory figures before the row is printed, as its cells only show them.
  // Fiscal 2,500 against economic 2,000 gives 500 and a total of 500; the next year, 1,500 against
  // 2,000 gives -500 and brings the total to 0. The total changes here, so this must run once per
  // row.
  d.BeforePrint = [this, dot](TQRCustomBand&, bool&) {
    FDerogatoire = dot("AI_DOT_FIS") - dot("AI_DOT_ECO");
    CumulDerogatoire += FDerogatoire;
  };
  // Attached to the detail band, so a disposal line comes under the year it belongs to.
  TQRChildBand& sortie = r.AjouterEnfant(d, "ChildBandSortie");
  sortie.Height = 4;
  expr(sortie, "QRLabelSortie", 0, 0.3, 14, texte("Sortie"), taGauche, fsGras);
  expr(sortie, "QRExprSortieVnc", 14, 0.3, 40, [this] { return "Valeur " + MontantHisto(Montant("AI_SORTIE_VNC")); });
  expr(sortie, "QRExprSortieAmpra", 54, 0.3, 40, [this] { return "Cumul Amort. " + MontantHisto(Montant("AI_SORTIE_AMPRA")); });
  expr(sortie, "QRExprSortieNet", 96, 0.3, 40, [this] {
    return "V.N.C. " + MontantHisto(Montant("AI_SORTIE_VNC") - Montant("AI_SORTIE_AMPRA"));
  });
  // Needs both the disposal value and its accumulated depreciation: with either at zero, the line
  // is not printed.
  sortie.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    Imprimer = Montant("AI_SORTIE_VNC") != Currency() && Montant("AI_SORTIE_AMPRA") != Currency();
  };
  auto& pied = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedRupture");
  // Ties the footer to the outer break, so the rule is drawn where that group ends and not after
  // each asset or sub-group.
  groupe.FooterBand = &pied;
  pied.Height = 1.5;
  // A thin rule closes each group.
  auto& regle = pied.Ajouter<TQRShape>("QRShapeRupture");
  regle.Shape = TQRShapeType::qrsHorLine;
  regle.Left = 0, regle.Top = 0.25, regle.Width = 190, regle.Height = 1;
  AjouterPiedPageEdition(r, "QRBandPied", 6, 190);
}

}  // namespace kel
