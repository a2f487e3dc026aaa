// The disposals statement (see EtatCessions.h).
#include "assets/editions/EtatCessions.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/editions/DetailCessions.h"
#include "assets/editions/OutilsEditions.h"
#include "assets/engine/CalculImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFormater.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_QuickRep.h"

namespace kel {

namespace {

// Shared by the economic detail band and its fiscal child, so both lines of a disposal take the
// same height.
constexpr double HauteurLigneCession = 3.4;

std::string MontantCession(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
// Zero gives an empty cell, where MontantCession would print a formatted zero. The columns that
// may have nothing to show go through here.
std::string MontantCessionVide(Currency C) { return C == Currency() ? std::string() : MontantCession(C); }
// A date of 0 or below counts as no date and gives an empty text.
std::string DateCessionTexte(TDateTime D) { return D > 0 ? KELFormater::Date(D) : std::string(); }

TQRExpr& ExprCession(TQRCustomBand& B, const std::string& Nom, double X, double Y, double L, std::function<std::string()> F,
                     TAlignementTexte A = taGauche, uint8_t Style = 0) {
  return ExprEdition(B, Nom, X, Y, L, 6, std::move(F), A, Style);
}

// Indexed by the break of the selection: account, structure, section, grouping. The rows of the
// sort table in ChargerSelectionCessions and the headings in Construire follow the same order, so
// a new break has to be added to all of them at the same position.
const char* const ChampsRuptureCession[] = {"IM_NPCI", "IM_STRUCT", "IM_SEC", "IM_REG"};
// Indexed by the sub-total, whose order differs from the break's: 1 is the section, 2 the
// grouping, 3 the account. Entry 0 means no sub-total and names no field.
const char* const ChampsSousTotalCession[] = {"", "IM_SEC", "IM_REG", "IM_NPCI"};

// Genre uses the numbering of the breaks: 0 account, 2 section, 3 grouping. A structure (1) has no
// label table and gives an empty text, as does any other value.
std::string LibelleCode(int32_t Genre, const std::string& Code) {
  TDataModuleBDDImmo& m = DataModuleBDDImmo();
  switch (Genre) {
    case 0: return ChercherLibelleEdition(m.kbmMemTableCOMPTE_IMMO(), "CPT_CODE", Code, "CPT_LIB");
    case 2: return ChercherLibelleEdition(*m.TableSECTION(), "Code_SEC", Code, "LIB_SEC");
    case 3: return ChercherLibelleEdition(*m.TableREGROUPEMENT_IMMO(), "CODE_REG", Code, "LIB_REG");
    default: return {};
  }
}

}  // namespace

// Adds every amount of T, column by column. FinGroupe carries a break into the grand total through
// this sum alone, so an amount left out here would print in the lines but be missing from the
// totals.
void TTotauxCession::Ajouter(const TTotauxCession& T) {
  Qte += T.Qte, Base += T.Base, Entree += T.Entree, Sortie += T.Sortie;
  CT += T.CT, LT += T.LT, Ampra += T.Ampra, VNC += T.VNC;
}

// Builds the query from the selection, copies its result into Table and returns the number of rows
// left, with the cursor on the first. That number can exceed the lines printed, because
// CalculerSortie still refuses some rows when the statement runs.
int32_t ChargerSelectionCessions(const TSelectionCessions& S, TMemTable& Table) {
  std::string sql =
      "SELECT IMMOBILISATIONS.*, CE_CESSION, CE_NUM, CE_DATE, CE_DEJ_CED, CE_CODE, CE_VAL_VENT, CE_MON_VAL_VENT, "
      "CE_MON_CESSION, CE_CODE_AMORT, CE_TYPE_CESSION FROM IMMOBILISATIONS INNER JOIN CESSION ON "
      "IMMOBILISATIONS.IM_NUM = CESSION.IM_NUM WHERE (CESSION.IM_NUM >= :IMMODEB AND CESSION.IM_NUM <= :IMMOFIN) AND "
      "(IM_NPCI >= :CPTDEB AND IM_NPCI <= :CPTFIN) AND ((IM_REG >= :REGDEB AND IM_REG <= :REGFIN)";
  // An empty lower bound of the groupings and sections takes the assets that have none.
  if (S.TousRegroupements) sql += " OR IM_REG IS NULL";
  // A NULL code fails both comparisons of a range, which is why assets without a grouping or
  // section need their own OR. The parentheses keep that OR inside its own test; without them it
  // would bypass the other conditions.
  sql += ") AND ((IM_SEC >= :SECDEB AND IM_SEC <= :SECFIN)";
  if (S.TousSections) sql += " OR IM_SEC IS NULL";
  sql += ")";
  // Both acquisition dates are needed for the filter to apply; a single one is ignored. The same
  // flag guards the filling of the :ACQ parameters further down, since they exist in the text only
  // when this clause is added.
  const bool acquisition = S.AcquisitionDeb > 0 && S.AcquisitionFin > 0;
  if (acquisition)
    sql += " AND (IM_DATE >= DATESERIAL(:ACQDA, :ACQDM, :ACQDJ) AND IM_DATE <= DATESERIAL(:ACQFA, :ACQFM, :ACQFJ))";
  // Each date is three parameters whose names end in A, M and J for year, month and day:
  // 31/12/2023 goes in as 2023, 12 and 31. ParametrerDateEdition is therefore given only the
  // prefix ARR, DEB, ACQD or ACQF.
  sql += " AND CE_DATE <= DATESERIAL(:ARRA, :ARRM, :ARRJ) AND CE_DATE >= DATESERIAL(:DEBA, :DEBM, :DEBJ)";
  // Forecast and leased or rented assets never print (a flag or an origin left empty counts as neither).
  sql += " AND (IM_PREV IS NULL OR IM_PREV = FALSE) AND (IM_INTIT_ORIG_INT IS NULL OR (IM_INTIT_ORIG_INT <> 3 AND "
         "IM_INTIT_ORIG_INT <> 7))";
  // Rows are the breaks, columns the sub-totals. The break's field comes first and the sub-total's
  // second, because a group header opens whenever its key changes: rows in another order would
  // open the same group several times. An empty cell is a pair without an order, such as a section
  // break with a section sub-total, and would leave ORDER BY with nothing behind it.
  static const char* const ordres[4][4] = {
      {"IM_NPCI, CESSION.IM_NUM", "IM_NPCI, IM_SEC, CESSION.IM_NUM", "IM_NPCI, IM_REG, CESSION.IM_NUM", ""},
      {"IM_STRUCT, IM_STRUCT_TYPE, CESSION.IM_NUM", "", "", ""},
      {"IM_SEC, CESSION.IM_NUM", "", "IM_SEC, IM_REG, CESSION.IM_NUM", "IM_SEC, IM_NPCI, CESSION.IM_NUM"},
      {"IM_REG, CESSION.IM_NUM", "IM_REG, IM_SEC, CESSION.IM_NUM", "", "IM_REG, IM_NPCI, CESSION.IM_NUM"}};
  // The group bands make this same call while printing, so that sorting and grouping agree. The
  // sort is fixed here, however: a sub-total changed after loading needs the table loaded again.
  const TSousTotalDotation st = SousTotalPermis(S.Rupture, S.SousTotal);
  sql += std::string(" ORDER BY ") + ordres[S.Rupture][st];
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_IMMO", sql, false);
  // "All" replaces the entered bound with a default wide enough for the codes, so the text of the
  // query stays the same whether a range was given or not.
  const auto texte = [&q](const char* Nom, bool Tous, const std::string& Valeur, const char* Defaut) {
    q->ParamByName(Nom).SetAsString(Tous ? std::string(Defaut) : Valeur);
  };
  texte("IMMODEB", S.ToutesImmos, S.ImmoDeb, "0");
  texte("IMMOFIN", S.ToutesImmos, S.ImmoFin, "zzzzzz");
  texte("CPTDEB", S.TousComptes, S.CompteDeb, "0");
  texte("CPTFIN", S.TousComptes, S.CompteFin, "zzzzzzzzzzzzz");
  texte("REGDEB", S.TousRegroupements, S.RegroupementDeb, "");
  texte("REGFIN", S.TousRegroupements, S.RegroupementFin, "zzzz");
  texte("SECDEB", S.TousSections, S.SectionDeb, "");
  texte("SECFIN", S.TousSections, S.SectionFin, "zzzz");
  const auto date = [&q](const std::string& Nom, TDateTime D) { ParametrerDateEdition(*q, Nom, D); };
  if (acquisition) date("ACQD", S.AcquisitionDeb), date("ACQF", S.AcquisitionFin);
  date("ARR", S.DateArrete);
  // The lower bound is the start of the exercise and not a choice of the selection: the statement
  // covers the disposals from that day to the stop date.
  date("DEB", DebutExercice());
  q->Open();
  // From here on the rows are a copy in memory, so the deletions below do not touch the database.
  Table.LoadFromDataSet(*q, mtcpoStructure);
  if (S.Rupture == rdStructure) {
    // By structure, only the disposals of structures with components and of the components themselves.
    std::vector<std::string> composants, tetes;
    std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete(
        "DB_D_IMMO", "SELECT IM_NUM, IM_STRUCT FROM IMMOBILISATIONS WHERE IM_STRUCT_TYPE IS NULL OR IM_STRUCT_TYPE = FALSE");
    // The two lists are filled side by side: the number of each asset whose IM_STRUCT_TYPE is
    // empty or false, and the structure it names. A disposal whose own asset has that flag empty
    // or false is therefore kept by its number; one whose flag is true stays only if some asset of
    // the first list names it as its structure.
    for (c->First(); !c->Eof(); c->Next()) {
      composants.push_back(c->FieldByName("IM_NUM").AsString());
      tetes.push_back(c->FieldByName("IM_STRUCT").AsString());
    }
    const auto dans = [](const std::vector<std::string>& L, const std::string& V) {
      return std::find(L.begin(), L.end(), V) != L.end();
    };
    // The loop has no step of its own: it counts on Delete leaving the cursor on the following
    // row, and moves on itself only after a row it keeps. Calling Next after a deletion as well
    // would skip a row unchecked.
    for (Table.First(); !Table.Eof();) {
      const std::string num = Table.FieldByName("IM_NUM").AsString();
      if (dans(composants, num) || dans(tetes, num))
        Table.Next();
      else
        Table.Delete();
    }
  }
  Table.First();
  return Table.RecordCount();
}

// The texts of the row being printed, Plans[0] for the economic plan and Plans[1] for the fiscal
// one. Detail fills them and the expressions of the detail bands read them.
struct TEtatCessions::TLigne {
  std::string Numero, Libelle, Codes, Date, Type, Devise, Qte, Quantite;
  struct TPlan {
    std::string Entree, Base, VNC, Sortie, Ampra, CT, LT;
  } Plans[2];
};

// FLigne has to exist before Construire runs, because the expressions created there keep a
// reference to the object it points to.
TEtatCessions::TEtatCessions(const TSelectionCessions& Selection)
    : FSelection(Selection), FRapport(std::make_unique<TQuickRep>()), FLigne(std::make_unique<TLigne>()) {
  FTable.SetName("QuerySelectEtatCess");
  Construire();
}

// Defined here, where TLigne is complete, since the unique_ptr to it cannot be destroyed with the
// type only declared.
TEtatCessions::~TEtatCessions() = default;

// Has to come before printing: the bands read FTable row by row and do not load it themselves.
int32_t TEtatCessions::Charger() { return ChargerSelectionCessions(FSelection, FTable); }

// Lays out the bands once. Whatever depends on the selection, the row or the totals is read by
// lambdas at print time, long after this method has returned, so they may capture members and
// copies but no reference to a local variable.
void TEtatCessions::Construire() {
  TQuickRep& r = *FRapport;
  PreparerRapportPaysageEdition(r, "QuickRepEtatCession", "Etat des sorties", 6, FTable);
  r.BeforePrint = [this](TQuickRep&) {
    // The same object can be printed more than once; without this reset a second print would add
    // its amounts to those of the first.
    for (auto& niveau : FTotaux) niveau = {};
    FCptCode.clear(), FCptCodeType.clear();
    FTitre->Caption = FSelection.Fiscal ? "Etat des sorties (économiques et fiscales)" : "Etat des sorties";
    FPeriode = "Du " + DateCessionTexte(DebutExercice()) + " au " + DateCessionTexte(FSelection.DateArrete);
    // In the two-plan statement the economic total is followed by a fiscal line, so its rule is
    // switched off. This is decided at each print because the bands are built only once.
    for (TQRShape* trait : FTraitsEco) trait->Enabled = !FSelection.Fiscal;
    // Drops the lines gathered by an earlier print that stopped before its summary, which would
    // otherwise still be waiting here.
    FDetail.reset();
    if (GenererDetail) {
      auto f = std::make_unique<TFichierDetailEnCours>();
      // An "SCM" dossier outside the normal regime has no detail file: its message said so, nothing prints.
      if (!PreparerFichierDetail(Millesime, *f)) throw EAbort("Opération abandonnée");
      // The name is kept apart from FDetail, which is released once written: the transfer of the
      // totals and a later print without the detail file both need it. When the preparation fails,
      // the exception leaves the former name in place.
      FNomFichierEDI = f->Chemin;
      FDetail = std::move(f);
    } else if (!FNomFichierEDI.empty()) {
      // A print without the detail file takes away the one an earlier print of the statement wrote.
      std::error_code ec;
      // The error code form does not throw, so a file that is already gone does not stop the
      // print.
      std::filesystem::remove(FNomFichierEDI, ec);
    }
  };
  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEnTete");
  e.Height = 24;
  ExprCession(e, "QRLabelDossier", 0, 0, 150, LibelleDossierEdition);
  FTitre = &e.Ajouter<TQRLabel>("QRLabelTitre");
  FTitre->Left = 0, FTitre->Top = 5, FTitre->Width = 277, FTitre->Height = 6, FTitre->Alignment = taCentre;
  FTitre->Font.Taille = 12, FTitre->Font.Style = fsGras;
  ExprCession(e, "QRLabelPeriode", 0, 12, 150, [this] { return FPeriode; });
  ExprCession(e, "QRLabelMonnaie", 150, 12, 127,
              LibelleMonnaieEdition,
              taDroite);
  const struct {
    const char *Nom, *Titre;
    double X, L;
    TAlignementTexte A;
  } colonnes[] = {{"Numero", "Numéro", 0, 12, taGauche},          {"Libelle", "Désignation", 12, 40, taGauche},
                  {"Date", "Date sortie", 68, 14, taGauche},
                  {"Type", "Type sortie", 82, 20, taGauche},        {"Devise", "Devise", 102, 8, taGauche},
                  {"Qte", "Qté sortie", 110, 11, taDroite},         {"Entree", "Valeur entrée", 126, 18, taDroite},
                  {"Base", "Valeur base", 144, 18, taDroite},       {"Ampra", "Cumul Amort.", 162, 18, taDroite},
                  {"VNC", "V.N.C.", 180, 18, taDroite},             {"Sortie", "Valeur Sortie", 198, 18, taDroite},
                  {"CT", "Court terme", 216, 20, taDroite},         {"LT", "Long terme", 236, 20, taDroite}};
  for (const auto& c : colonnes) {
    // The lambda owns this copy, as the loop variable no longer exists when the heading prints.
    const std::string titre = c.Titre;
    ExprCession(e, std::string("QRLabelTitre") + c.Nom, c.X, 19, c.L, [titre] { return titre; }, c.A, fsGras);
  }
  // The grouping and section headings are left out when the break or the sub-total already gives that code.
  const auto cache = [this](TRuptureDotation R, TSousTotalDotation St) {
    return FSelection.Rupture == R || SousTotalPermis(FSelection.Rupture, FSelection.SousTotal) == St;
  };
  ExprCession(e, "QRLabelTitreReg", 52, 19, 8,
              [cache] { return cache(rdRegroupement, stdRegroupement) ? std::string() : std::string("Reg."); }, taGauche,
              fsGras);
  ExprCession(e, "QRLabelTitreSec", 60, 19, 8,
              [cache] { return cache(rdSection, stdSection) ? std::string() : std::string("Sec."); }, taGauche, fsGras);

  // The break and sub-total headers print again, with "(Suite)", at the top of each page their group goes on to.
  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupRupture");
  groupe.Height = 5;
  groupe.ReprintOnNewPage = true;
  // A change in this value from one row to the next closes the group and opens another.
  groupe.Expression = [this] { return FTable.FieldByName(ChampsRuptureCession[FSelection.Rupture]).AsString(); };
  groupe.BeforePrint = [this, &groupe](TQRCustomBand&, bool&) {
    const std::string cle = FTable.FieldByName(ChampsRuptureCession[FSelection.Rupture]).AsString();
    const bool suite = groupe.Reimpression();
    FCptCode = cle;
    // A reprint at the top of a page belongs to the same group, so the current sub-total code is
    // kept; only a group that really begins clears it.
    if (!suite) FCptCodeType.clear();
    static const char* const colonnes[] = {"Numéro PCI.", "Numéro Structure", "Numéro Sec.", "Numéro Reg."};
    // The break serves both as index of the heading and as kind for LibelleCode. A structure has
    // no label, so its number is written out instead: structure 12 reads "Numéro Structure
    // Structure n° 12".
    FLibelleGroupe = std::string(colonnes[FSelection.Rupture]) + "  " +
                     (FSelection.Rupture == rdStructure ? "Structure n° " + cle
                                                         : cle + "  " + LibelleCode(FSelection.Rupture, cle));
    if (suite) FLibelleGroupe += "  (Suite)";
  };
  ExprCession(groupe, "QRLabelRupture", 0, 1, 277, [this] { return FLibelleGroupe; }, taGauche, fsGras);
  auto& sous = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupSsTot");
  sous.Height = 4.5;
  sous.ReprintOnNewPage = true;
  // The selection is the dialog's: its sub-total read at each row, not as the statement was made.
  sous.Expression = [this] {
    const TSousTotalDotation st = SousTotalPermis(FSelection.Rupture, FSelection.SousTotal);
    return st == stdAucun ? std::string() : FTable.FieldByName(ChampsSousTotalCession[st]).AsString();
  };
  sous.BeforePrint = [this, &sous](TQRCustomBand&, bool& Imprimer) {
    const TSousTotalDotation s = SousTotalPermis(FSelection.Rupture, FSelection.SousTotal);
    // Without a sub-total the expression above gives the same empty key for every row, and this
    // hides the header of that single group.
    Imprimer = s != stdAucun;
    if (!Imprimer) return;
    const std::string cle = FTable.FieldByName(ChampsSousTotalCession[s]).AsString();
    const bool suite = sous.Reimpression();
    FCptCodeType = cle;
    // Translates the sub-total's order into the kinds of LibelleCode: section 1 becomes 2,
    // grouping 2 becomes 3 and account 3 becomes 0. Entry 0 only fills the place, as the method
    // has already returned without a sub-total.
    static const int32_t genres[] = {0, 2, 3, 0};
    static const char* const colonnes[] = {"", "Numéro section", "Numéro regroupement", "Numéro PCI."};
    FLibelleSousGroupe =
        std::string(colonnes[s]) + "  " + cle + "  " + LibelleCode(genres[s], cle) + (suite ? "  (Suite)" : "");
  };
  ExprCession(sous, "QRLabelSsTot", 4, 0.5, 273, [this] { return FLibelleSousGroupe; }, taGauche, fsGras);

  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetailEco");
  d.Height = HauteurLigneCession;
  // Detail computes the row, fills the texts and adds to the totals in one go, so it must run
  // exactly once per row; its result decides whether the line prints.
  d.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = Detail(); };
  // The expressions hold this reference for the life of the report. Detail therefore empties the
  // object in place; replacing what FLigne points to would leave them reading freed memory.
  TLigne& l = *FLigne;
  ExprCession(d, "QRExprNumero", 0, 0.2, 12, [&l] { return l.Numero; });
  ExprCession(d, "QRExprLibelle", 12, 0.2, 30, [&l] { return l.Libelle; });
  // The quantity the asset holds, beside its label.
  ExprCession(d, "QRExprQuantite", 42, 0.2, 10, [&l] { return l.Quantite; }, taDroite);
  ExprCession(d, "QRExprCodes", 52, 0.2, 16, [&l] { return l.Codes; });
  ExprCession(d, "QRExprDate", 68, 0.2, 14, [&l] { return l.Date; });
  ExprCession(d, "QRExprType", 82, 0.2, 20, [&l] { return l.Type; });
  ExprCession(d, "QRExprDevise", 102, 0.2, 8, [&l] { return l.Devise; });
  ExprCession(d, "QRExprQte", 110, 0.2, 11, [&l] { return l.Qte; }, taDroite);
  // Lays the amount columns of one plan on band B, at the same positions for both plans so that
  // the fiscal figures stand under the economic ones. The suffix "Eco" or "Fis" keeps the field
  // names distinct and is also printed as the line's tag.
  const auto plan = [&l](TQRCustomBand& B, int P) {
    TLigne::TPlan& p = l.Plans[P];
    const std::string s = P == 0 ? "Eco" : "Fis";
    ExprCession(B, "QRLabelTag" + s, 122.5, 0.2, 4, [s] { return s; });
    ExprCession(B, "QRExprEntree" + s, 126, 0.2, 18, [&p] { return p.Entree; }, taDroite);
    ExprCession(B, "QRExprBase" + s, 144, 0.2, 18, [&p] { return p.Base; }, taDroite);
    ExprCession(B, "QRExprAmpra" + s, 162, 0.2, 18, [&p] { return p.Ampra; }, taDroite);
    ExprCession(B, "QRExprVNC" + s, 180, 0.2, 18, [&p] { return p.VNC; }, taDroite);
    ExprCession(B, "QRExprSortie" + s, 198, 0.2, 18, [&p] { return p.Sortie; }, taDroite);
    ExprCession(B, "QRExprCT" + s, 216, 0.2, 20, [&p] { return p.CT; }, taDroite);
    ExprCession(B, "QRExprLT" + s, 236, 0.2, 20, [&p] { return p.LT; }, taDroite);
  };
  plan(d, 0);
  TQRChildBand& fis = r.AjouterEnfant(d, "ChildBandDetailFis");
  fis.Height = HauteurLigneCession;
  // The base text stays empty until Detail has filled the fiscal plan of this row, so a disposal
  // without fiscal figures gets no second line. This works because Detail clears the texts of the
  // previous row first.
  fis.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = FSelection.Fiscal && FLigne->Plans[1].Base != ""; };
  plan(fis, 1);

  // Totals: sub-total, break, summary; an economic band and a fiscal child each.
  const auto totaux = [this](TQRCustomBand& B, int Niveau, int P, std::function<std::string()> Titre) {
    const std::string s = std::to_string(Niveau) + (P == 0 ? "Eco" : "Fis");
    B.Height = 4.5;
    ExprCession(B, "QRLabelTitreTotal" + s, 0, 0.5, 100, std::move(Titre), taGauche, fsGras);
    // The expressions keep a reference to this cell, so the totals are reset by assignment and the
    // cell itself never moves.
    const TTotauxCession& t = FTotaux[static_cast<size_t>(Niveau)][static_cast<size_t>(P)];
    if (P == 0)
      ExprCession(B, "QRExprQteTotal" + s, 110, 0.5, 11, [&t] { return MontantCession(Currency::DepuisDouble(t.Qte)); },
                  taDroite, fsGras);
    ExprCession(B, "QRExprEntreeTotal" + s, 126, 0.5, 18, [&t] { return MontantCession(t.Entree); }, taDroite, fsGras);
    ExprCession(B, "QRExprBaseTotal" + s, 144, 0.5, 18, [&t] { return MontantCession(t.Base); }, taDroite, fsGras);
    ExprCession(B, "QRExprAmpraTotal" + s, 162, 0.5, 18, [&t] { return MontantCession(t.Ampra); }, taDroite, fsGras);
    ExprCession(B, "QRExprVNCTotal" + s, 180, 0.5, 18, [&t] { return MontantCession(t.VNC); }, taDroite, fsGras);
    // The sale price is one for both plans.
    const TTotauxCession& eco = FTotaux[static_cast<size_t>(Niveau)][0];
    ExprCession(B, "QRExprSortieTotal" + s, 198, 0.5, 18, [&eco] { return MontantCession(eco.Sortie); }, taDroite, fsGras);
    ExprCession(B, "QRExprCTTotal" + s, 216, 0.5, 20, [&t] { return MontantCession(t.CT); }, taDroite, fsGras);
    ExprCession(B, "QRExprLTTotal" + s, 236, 0.5, 20, [&t] { return MontantCession(t.LT); }, taDroite, fsGras);
    if (P == 0) {
      // The economic line of a total is ruled underneath only when no fiscal line follows it.
      TQRShape& trait = B.Ajouter<TQRShape>("QRShapeTotal" + s);
      trait.Shape = TQRShapeType::qrsHorLine;
      // Placed from the band's height, which must be set beforehand: 4.5 less 0.2 puts the rule at
      // 4.3, flush with the bottom edge.
      trait.Left = 0, trait.Top = B.Height - 0.2, trait.Width = 277, trait.Height = 0.2;
      FTraitsEco.push_back(&trait);
    }
  };
  auto& piedSous = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandSsTotEco");
  sous.FooterBand = &piedSous;
  // Both lists are static because the title lambdas read them at print time, after Construire has
  // returned. The shorter words are for the two-plan statement, whose titles also carry "éco." or
  // "fis.".
  static const char* const titresSous[] = {"", "section", "regroupement", "PCI."};
  static const char* const titresSousEF[] = {"", "sec.", "reg.", "PCI."};
  totaux(piedSous, 0, 0, [this] {
    const TSousTotalDotation s = SousTotalPermis(FSelection.Rupture, FSelection.SousTotal);
    return FSelection.Fiscal ? std::string("Sous-total ") + titresSousEF[s] + " éco." : std::string("Sous-total ") + titresSous[s];
  });
  piedSous.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    Imprimer = SousTotalPermis(FSelection.Rupture, FSelection.SousTotal) != stdAucun;
  };
  TQRChildBand& piedSousFis = r.AjouterEnfant(piedSous, "QRChildBandSsTotFis");
  totaux(piedSousFis, 0, 1, [this] {
    return std::string("Sous-total ") + titresSousEF[SousTotalPermis(FSelection.Rupture, FSelection.SousTotal)] + " fis.";
  });
  piedSousFis.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    Imprimer = FSelection.Fiscal && SousTotalPermis(FSelection.Rupture, FSelection.SousTotal) != stdAucun;
  };
  // Hung below the fiscal child so that it comes after both total lines. Its AfterPrint clears the
  // sub-total; an earlier reset would make the fiscal line print zeros.
  TQRChildBand& apresSous = r.AjouterEnfant(piedSousFis, "QRChildBandSsTot");
  apresSous.Height = 2;
  apresSous.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    Imprimer = SousTotalPermis(FSelection.Rupture, FSelection.SousTotal) != stdAucun;
  };
  // Clears both plans at once. When this band is hidden for want of a sub-total there is nothing
  // to clear, because Detail adds to level 0 only when a sub-total is in force.
  apresSous.AfterPrint = [this](TQRCustomBand&, bool) { FTotaux[0] = {}; };

  auto& piedGroupe = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandRuptureEco");
  groupe.FooterBand = &piedGroupe;
  totaux(piedGroupe, 1, 0, [this] { return FSelection.Fiscal ? "Sous-total économique " : "Sous-total "; });
  TQRChildBand& piedGroupeFis = r.AjouterEnfant(piedGroupe, "QRChildBandRuptureFis");
  totaux(piedGroupeFis, 1, 1, [] { return std::string("Sous-total fiscal "); });
  piedGroupeFis.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = FSelection.Fiscal; };
  TQRChildBand& apresGroupe = r.AjouterEnfant(piedGroupeFis, "QRChildBandRupture");
  apresGroupe.Height = 2;
  // The break's totals move into the grand total from the last band of the footer, once its
  // economic and fiscal lines have shown them.
  apresGroupe.AfterPrint = [this](TQRCustomBand&, bool) { FinGroupe(); };

  auto& resume = r.AjouterBande(TQRBandType::rbSummary, "QRBandTotalEco");
  totaux(resume, 2, 0, [this] { return FSelection.Fiscal ? "Total économique " : "Total "; });
  TQRChildBand& resumeFis = r.AjouterEnfant(resume, "ChildBandTotalFis");
  totaux(resumeFis, 2, 1, [] { return std::string("Total fiscal "); });
  resumeFis.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = FSelection.Fiscal; };
  // The detail file is written whole once every disposal is in it, then its totals carried when asked.
  resume.AfterPrint = [this](TQRCustomBand&, bool) {
    if (!FDetail) return;
    // The file has to be on disk before the totals are transferred, as the transfer is given only
    // its path and the disposition.
    EcrireFichierDetailEnCours(*FDetail);
    // Copied because the next line releases the object it belongs to, while the transfer still
    // needs it.
    const TDispositionDetail disposition = FDetail->Disposition;
    FDetail.reset();
    if (TransfererTotaux) TransfererTotauxCessions(FNomFichierEDI, disposition);
  };

  AjouterPiedPageEdition(r, "QRBandPiedPage", 6);
}

void TEtatCessions::FinGroupe() {
  // The grand totals take the break's, but the quantity and the gross values, added per disposal.
  for (size_t p = 0; p < 2; ++p) {
    TTotauxCession t = FTotaux[1][p];
    // Detail has already added these two to level 2. With a gross value of 1,000, carrying the
    // break's 1,000 as well would make the grand total 2,000.
    t.Qte = 0, t.Base = Currency();
    FTotaux[2][p].Ajouter(t);
    FTotaux[1][p] = {};
  }
}

// Computes one disposal from the current row of t, for the economic plan and, when Fiscal is set,
// for the fiscal one. On false, R is not empty: the row's fields, the label and the sign are
// already filled, so callers must test the result before using the figures.
bool CalculerSortie(TMemTable& t, TDateTime DateArrete, TDateTime BorneAcquisition, bool Fiscal, TCessionCalculee& R) {
  R = TCessionCalculee();
  TLigneCession& c = R.Ligne;
  c.ImNum = t.FieldByName("IM_NUM").AsString();
  c.ImDate = t.FieldByName("IM_DATE").AsDateTime();
  c.ImQte = t.FieldByName("IM_QTE").AsFloat();
  c.ImNeg = t.FieldByName("IM_NEG").AsBoolean();
  c.ImPrev = t.FieldByName("IM_PREV").AsBoolean();
  c.CodeAmor = t.FieldByName("IM_CODEAMOR").AsBoolean();
  c.OrigineInt = t.FieldByName("IM_INTIT_ORIG_INT").AsInteger();
  c.EcoMode = Trim(t.FieldByName("IM_ECO_MODE").AsString());
  c.FisAmpra = t.FieldByName("IM_FIS_AMPRA").AsCurrency();
  c.CeNum = t.FieldByName("CE_NUM").AsInteger();
  c.CeDate = t.FieldByName("CE_DATE").AsDateTime();
  c.CeDejCed = t.FieldByName("CE_DEJ_CED").AsFloat();
  c.CeValVent = t.FieldByName("CE_VAL_VENT").AsCurrency();
  c.TypeCession = Trim(t.FieldByName("CE_TYPE_CESSION").AsString());
  R.Libelle = t.FieldByName("IM_LIB").AsString();
  // An asset flagged IM_NEG gets -1. The sign is only recorded here; Detail applies it to the
  // gross value, the depreciation and the sale price.
  R.Signe = c.ImNeg ? -1 : 1;
  // The time of day is dropped from both dates, so an asset acquired on the limit day itself still
  // counts: 45291.6 against 45291 compares as equal and is kept.
  if (c.OrigineInt == 3 || c.OrigineInt == 7 || c.ImPrev || std::floor(c.ImDate) > std::floor(BorneAcquisition))
    return false;
  const int32_t nb = !c.CodeAmor ? 1 : RevisionApresFinExercice() ? 3 : 2;
  TCalculImmo calcul(c.ImNum, DateArrete, MonnaieDossier(), false, nb, true, false, false, 40);
  calcul.SetSupprimerSortieAnt(false);
  calcul.SetDataSet(&t);
  calcul.Executer();
  const bool ir = ImpositionDossier() == 'R';
  R.Eco = CalculerSortiePlan(c, calcul.ImmoEco(), false, ir, DebutExercice(), DateArrete);
  // The economic plan decides for the whole disposal: when it is not retained, the fiscal plan is
  // not computed at all.
  if (!R.Eco.Retenue) return false;
  if (Fiscal) R.Fis = CalculerSortiePlan(c, calcul.ImmoFiscal(), true, ir, DebutExercice(), DateArrete);
  return true;
}

// Turns the current row into the printed texts, the totals and, while a detail file is being
// gathered, its line. The order matters: the line is emptied first, so that a refused row leaves
// no text of the one before it.
bool TEtatCessions::Detail() {
  TLigne& l = *FLigne;
  l = TLigne();
  TMemTable& t = FTable;
  TCessionCalculee r;
  if (!CalculerSortie(t, FSelection.DateArrete, BorneAcquisitionCessions(), FSelection.Fiscal, r)) return false;
  const TLigneCession& c = r.Ligne;
  const TSortieCalculee& eco = r.Eco;
  const int32_t s = r.Signe;
  const auto signe = [s](Currency C) { return s < 0 ? -C : C; };
  const auto arrondi = [](Currency C) { return KELFormater::ArrondiMonnetaire(C); };
  // The gross value and the quantity reach the grand total per disposal.
  FTotaux[2][0].Base += arrondi(signe(eco.V));
  // The quantity is added as it stands, without the sign that the amounts of an IM_NEG asset take.
  FTotaux[2][0].Qte += c.CeDejCed;
  l.Numero = c.ImNum;
  l.Libelle = r.Libelle;
  // Joins the grouping and the section in that order, matching the "Reg." and "Sec." headings
  // above the column.
  l.Codes = LowerCase(t.FieldByName("IM_REG").AsString() + " / " + t.FieldByName("IM_SEC").AsString());
  l.Date = DateCessionTexte(c.CeDate);
  l.Type = LibelleTypeSortie(c.TypeCession);
  l.Devise = t.FieldByName("CE_MON_CESSION").AsString();
  l.Qte = MontantCession(Currency::DepuisDouble(c.CeDejCed));
  l.Quantite = MontantCession(Currency::DepuisDouble(c.ImQte));
  // Writes one plan's texts and adds the same figures to the break and the sub-total. VNCVisible
  // governs both sides, so a net value hidden in the line does not turn up in a total either.
  const auto remplir = [&](const TSortieCalculee& p0, int P, bool VNCVisible) {
    TLigne::TPlan& p = l.Plans[P];
    p.Entree = MontantCession(p0.E);
    p.Base = MontantCession(signe(p0.V));
    p.VNC = VNCVisible ? MontantCessionVide(p0.N) : std::string();
    p.Sortie = MontantCessionVide(signe(c.CeValVent));
    p.Ampra = MontantCession(signe(p0.A));
    p.CT = MontantCessionVide(p0.Parts.CT());
    p.LT = MontantCessionVide(p0.Parts.LT());
    const bool ssTot = SousTotalPermis(FSelection.Rupture, FSelection.SousTotal) != stdAucun;
    TTotauxCession d;
    d.Qte = P == 0 ? c.CeDejCed : 0;
    // Amounts are rounded before being added, so a total agrees with its column of rounded
    // figures. If rounding went to the unit, three times 0.4 would give 0 this way, whereas
    // rounding the sum 1.2 would give 1.
    d.Base = arrondi(signe(p0.V));
    d.Entree = arrondi(p0.E);
    // The sale price is counted under the economic plan alone; the fiscal total bands read it from
    // there.
    d.Sortie = P == 0 ? arrondi(signe(c.CeValVent)) : Currency();
    d.Ampra = arrondi(signe(p0.A));
    d.VNC = VNCVisible ? arrondi(p0.N) : Currency();
    d.CT = p0.Parts.CT(), d.LT = p0.Parts.LT();
    FTotaux[1][static_cast<size_t>(P)].Ajouter(d);
    // Level 0 is cleared only by a band that prints when there is a sub-total; adding to it
    // without one would let it grow through the whole statement.
    if (ssTot) FTotaux[0][static_cast<size_t>(P)].Ajouter(d);
  };
  remplir(eco, 0, true);
  // The line of the detail file goes with the economic figures, once the disposal is retained.
  if (FDetail && !(FSelection.Fiscal && !r.Fis.Retenue)) {
    const std::string ligne = LigneDetailCession(FDetail->Disposition, r);
    // Only gathered in memory: nothing reaches the file before the summary has printed. A blank
    // line is taken to mean that the disposal has nothing to report and is left out.
    if (!Trim(ligne).empty()) FDetail->Fichier.Lignes.push_back(ligne);
  }
  if (!FSelection.Fiscal) return true;
  const TSortieCalculee& fis = r.Fis;
  if (!fis.Retenue) return false;
  // As for the economic plan, the gross value goes straight to the grand total, because FinGroupe
  // does not carry it.
  FTotaux[2][1].Base += arrondi(signe(fis.V));
  // The fiscal net value shows, and counts in the totals, only when it is not zero and the
  // calculation has set VNCSortieNonNulle; the economic one is always passed as visible.
  remplir(fis, 1, fis.N != Currency() && fis.VNCSortieNonNulle);
  return true;
}

}  // namespace kel
