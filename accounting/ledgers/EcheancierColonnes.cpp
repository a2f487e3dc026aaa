// The due-date schedule by ageing columns: its print and spreadsheet file (see Echeancier.h).
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "accounting/U_QRExportCSV.h"
#include "accounting/ledgers/Echeancier.h"
#include "accounting/ledgers/OutilsEditionsLedgers.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "reports/U_QuickRep.h"
#include "ui/StylesPolice.h"

namespace kel {

namespace {

using TColonnesEch = std::array<Currency, 5>;

// A missing column or a NULL amount counts as zero, so it can be added to the totals without a
// test.
Currency MontantCol(TKELQuery& Q) {
  TField* f = Q.FindField("ECH_MONTANT");
  return f == nullptr || f->IsNull() ? Currency() : Currency::DepuisDouble(f->AsFloat());
}
std::string TexteDateCol(TDateTime D) { return D == 0 ? std::string() : DateToStr(D); }
// Zero prints as a blank.
std::string BlancCol(Currency V) { return V == Currency() ? std::string() : KELFormater::Nombre(V, ktcMonnetaire); }

// Left edges of the five amount columns, 19 apart for a width of 18.5, which leaves a gap of 0.5.
// The last one ends at 189.5, just inside LargeurPage. Headings, amounts and coloured shapes share
// these values and so stay aligned.
constexpr double XCol[5] = {95, 114, 133, 152, 171};
// The names are numbered from 1 to 5 while the array runs from 0 to 4, as with the column number
// given by Colonne.
std::array<TQRLabel*, 5> CinqMontants(TQRCustomBand& Bande, const std::string& Prefixe, double Y) {
  std::array<TQRLabel*, 5> l{};
  for (size_t k = 0; k < 5; ++k) l[k] = &ledgers::Label(Bande, Prefixe + Format("%d", static_cast<int>(k + 1)), XCol[k], Y, 18.5, "", taDroite);
  return l;
}
// The colours of an account's totals in the detailed print: its band, the shapes under its five amounts.
constexpr TColor FondTotalTiers = RGB(250, 252, 254), FondColonneTotal = RGB(244, 249, 253);
constexpr double LargeurPage = 190;
// A filled rectangle without an outline of its own, added before the band's texts so that it is drawn under them.
TQRShape& Fond(TQRCustomBand& Bande, const std::string& Nom, double X, double Y, double L, double H, TColor Couleur) {
  auto& f = Bande.Ajouter<TQRShape>(Nom);
  f.Shape = TQRShapeType::qrsRectangle, f.Left = X, f.Top = Y, f.Width = L, f.Height = H;
  f.BrushStyle = bsSolid, f.BrushColor = Couleur, f.PenColor = Couleur;
  return f;
}
std::array<TQRShape*, 5> CinqFonds(TQRCustomBand& Bande, const std::string& Prefixe, double Y, double H) {
  std::array<TQRShape*, 5> f{};
  for (size_t k = 0; k < 5; ++k)
    f[k] = &Fond(Bande, Prefixe + Format("%d", static_cast<int>(k + 1)), XCol[k], Y, 18.5, H, FondColonneTotal);
  return f;
}
// The pen takes the same colour as the brush, otherwise an outline in the former colour would
// remain around the shape.
void Colorer(const std::array<TQRShape*, 5>& f, TColor Couleur) {
  for (TQRShape* s : f) s->BrushColor = s->PenColor = Couleur;
}
void AfficherFonds(const std::array<TQRShape*, 5>& f, bool Visible) {
  for (TQRShape* s : f) s->Enabled = Visible;
}
// Made as a horizontal hairline. For a vertical one the caller passes a width of 0.1 and sets the
// height later, once that of the band is known.
TQRShape& Trait(TQRCustomBand& Bande, const std::string& Nom, double X, double L, TQRShapeType Forme) {
  auto& t = Bande.Ajouter<TQRShape>(Nom);
  t.Shape = Forme, t.Left = X, t.Top = 0, t.Width = L, t.Height = 0.1;
  return t;
}

void Montrer(const std::array<TQRLabel*, 5>& l, const TColonnesEch& v) {
  for (size_t k = 0; k < 5; ++k) l[k]->Caption = BlancCol(v[k]);
}
void Ajouter(TColonnesEch& a, const TColonnesEch& b) {
  for (size_t k = 0; k < 5; ++k) a[k] += b[k];
}

}  // namespace

// State shared by the report's handlers during a run. T, R and G are the five column totals of the
// account, the grouping code and the whole edition, each fed by the level below. Compte and Lib
// are kept from the account's header for use in its footer.
struct TEditionEcheancierCol::TRapport {
  TQuickRep Rapport;
  std::unique_ptr<TKELQuery> Table;
  TColonnesEch T{}, R{}, G{};
  std::string Compte, Lib, Regroup;
};

// EditCol makes OrdreLecture put the account before the due date, which the break on accounts
// needs.
TEditionEcheancierCol::TEditionEcheancierCol() { EditCol = true; }
// Defined here rather than in the header because the unique_ptr can destroy TRapport only where
// that type is complete.
TEditionEcheancierCol::~TEditionEcheancierCol() = default;

// Counts whole days from DateDeb and tests the bounds from the highest down, so they must be
// increasing. With the default intervals, day 30 falls in column 1, day 31 in column 2, day 120 in
// column 4 and day 121 in column 5; a date before DateDeb gives 0.
int TEditionEcheancierCol::Colonne(TDateTime Echeance) const {
  const auto jours = static_cast<long>(std::floor(Echeance) - std::floor(StrToDate(DateDeb)));
  if (jours > FinCol4) return 5;
  if (jours > FinCol3) return 4;
  if (jours > FinCol2) return 3;
  if (jours > FinCol1) return 2;
  return jours >= DebCol1 ? 1 : 0;
}

// Each column starts the day after the previous bound, in step with the strict comparisons of
// Colonne: by default the second reads "de 31 à 60 jours" and the last "121 jours et plus".
std::array<std::string, 5> TEditionEcheancierCol::LibellesColonnes() const {
  return {Format("de %d à %d jours", DebCol1, FinCol1), Format("de %d à %d jours", FinCol1 + 1, FinCol2),
          Format("de %d à %d jours", FinCol2 + 1, FinCol3), Format("de %d à %d jours", FinCol3 + 1, FinCol4),
          Format("%d jours et plus", FinCol4 + 1)};
}

void TEditionEcheancierCol::RecupIntervalles() {
  // The defaults are put back first, so an interval that was not saved does not keep a value from
  // an earlier call.
  DebCol1 = 0, FinCol1 = 30, FinCol2 = 60, FinCol3 = 90, FinCol4 = 120;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT IF_INFO FROM INFOS_FENETRE WHERE IF_FENETRE = " + KELValSQLJet::Instance().Texte(FenetreIntervalles));
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string info = ledgers::Champ(*q, "IF_INFO");
    const size_t egal = info.find('=');
    // Each row is expected as name=value, cut at the first "=". Rows without that sign and names
    // not in the list below are passed over. For example "EditFinCol1=45" ends column 1 at day 45
    // and starts column 2 at day 46.
    if (egal == std::string::npos) continue;
    const std::string nom = Trim(info.substr(0, egal)), valeur = Trim(info.substr(egal + 1));
    // A saved value of an interval that is not a whole number stops the edition with the conversion error.
    int* const bornes[] = {&DebCol1, &FinCol1, &FinCol2, &FinCol3, &FinCol4};
    // Must stay in the same order as bornes, since one index serves both arrays.
    const char* const noms[] = {"EditDebCol1", "EditFinCol1", "EditFinCol2", "EditFinCol3", "EditFinCol4"};
    for (size_t k = 0; k < 5; ++k)
      if (nom == noms[k]) *bornes[k] = StrToInt(valeur);
  }
}

bool TEditionEcheancierCol::ChargementEdition() { return ChargerSousAttente("AttenteEcheance", RegroupementCol); }

// Totals only, partial lettering and the collaborator's portfolio are switched off, while
// RegroupementCol keeps the caller's choice. The intervals are read before the table is built, so
// a badly saved one stops the edition before that work starts.
bool TEditionEcheancierCol::Preparer(bool Clients) {
  CriteresParDefaut(Clients);
  Totalisation = LettragePartiel = GestionCollabQuib = false;
  EditCol = true;
  RecupIntervalles();
  return ChargementEdition();
}

// The report is built once, at the first request, and reused afterwards; what changes between runs
// is therefore set in the BeforePrint handlers.
TQuickRep& TEditionEcheancierCol::QuickRep() {
  if (!FRapport) ConstruireRapport();
  return FRapport->Rapport;
}

// Lays out the bands and ties them to the shared totals. Handlers read the options when they run,
// not when the report is built, so Totalisation or RegroupementCol can change between two prints
// without a new layout.
void TEditionEcheancierCol::ConstruireRapport() {
  TRapport& s = ledgers::NouvelEtat(FRapport, "QuickRepEditionEcheancierCol", "Edition de l'échéancier");
  TQuickRep& r = s.Rapport;

  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  e.Height = 26;
  const TEnteteEcheancier entete = AjouterEntete(e);
  ledgers::Label(e, "QRLabelTypeEdition", 0, 12, 60, "Edition en colonnes");
  TQRLabel& hEch = ledgers::Label(e, "QRLabelEnteteEcheance", 0, 21, 18, "Date d'échéance");
  TQRLabel& hSaisie = ledgers::Label(e, "QRLabelEnteteSaisie", 19, 21, 16, "Date de saisie");
  TQRLabel& hPiece = ledgers::Label(e, "QRLabelEntetePiece", 36, 21, 18, "Pièce");
  TQRLabel& hLib = ledgers::Label(e, "QRLabelEnteteLibelle", 55, 21, 39, "Libellé");
  const std::array<TQRLabel*, 5> hCol = CinqMontants(e, "QRLabelColCol", 21);
  for (TQRLabel* l : {&hEch, &hSaisie, &hPiece, &hLib}) l->Font.Style = fsGras;
  for (TQRLabel* l : hCol) l->Font.Style = fsGras;
  // entete and hCol are local objects and are captured by value, because the handler runs after
  // this method has returned. The names captured by reference are themselves references to objects
  // of the report. The other handlers follow the same rule for their arrays.
  e.BeforePrint = [&, entete, hCol, this](TQRCustomBand&, bool&) {
    RemplirEntete(entete);
    // The collaborator's name lengthens the title, hence the smaller type.
    entete.Titre->Font.Taille = GestionCollabQuib ? 12 : 14;
    const std::array<std::string, 5> libelles = LibellesColonnes();
    for (size_t k = 0; k < 5; ++k) hCol[k]->Caption = libelles[k];
    for (TQRLabel* l : {&hEch, &hSaisie, &hPiece, &hLib}) l->Enabled = !Totalisation;
  };

  auto& gReg = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupRegroup");
  gReg.Height = 5;
  TQRLabel& lReg = ledgers::Label(gReg, "QRLabelRegroupement", 0, 0.5, 100);
  lReg.Font.Style = fsGras;
  // Without grouping the expression is constant, so no break on the grouping code occurs between
  // two rows.
  gReg.Expression = [&s, this] { return RegroupementCol ? ledgers::Champ(*s.Table, "CPT_REGROUP") : std::string(); };
  gReg.BeforePrint = [&, this](TQRCustomBand&, bool& Imprimer) {
    Imprimer = RegroupementCol;
    // The total is cleared even when the band is not printed, as this header opens each new group.
    s.R = TColonnesEch{};
    lReg.Caption = "Regoupement " + Trim(ledgers::Champ(*s.Table, "CPT_REGROUP"));
  };
  auto& gTiers = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupTiers");
  gTiers.Height = 4.5;
  TQRLabel& lCode = ledgers::Label(gTiers, "QRLabelCodeTiers", 0, 0.3, 25);
  TQRLabel& lLib = ledgers::Label(gTiers, "QRLabelLibTiers", 26, 0.3, 80);
  lCode.Font.Style = lLib.Font.Style = fsGras;
  // The rows of an account must be adjacent for this break to give one total per account, which
  // the reading order ensures.
  gTiers.Expression = [&s] { return ledgers::Champ(*s.Table, "CPT_CODE"); };
  gTiers.BeforePrint = [&, this](TQRCustomBand&, bool& Imprimer) {
    s.T = TColonnesEch{};
    s.Compte = Trim(ledgers::Champ(*s.Table, "CPT_CODE")), s.Lib = ledgers::Champ(*s.Table, "CPT_LIB"), s.Regroup = Trim(ledgers::Champ(*s.Table, "CPT_REGROUP"));
    lCode.Caption = s.Compte, lLib.Caption = s.Lib;
    Imprimer = !Totalisation;
  };

  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 4;
  TQRLabel& dEch = ledgers::Label(d, "QRLabelDateEch", 0, 0.2, 18);
  TQRLabel& dSaisie = ledgers::Label(d, "QRLabelDateSaisie", 19, 0.2, 16);
  TQRLabel& dPiece = ledgers::Label(d, "QRLabelPiece", 36, 0.2, 18);
  TQRLabel& dLib = ledgers::Label(d, "QRLabelLibelle", 55, 0.2, 39);
  const std::array<TQRLabel*, 5> dCol = CinqMontants(d, "QRLabelMontantCol", 0.2);
  // The amount is added to the account's total before the decision to print. In totals only the
  // band stays hidden, yet its handler still does the sums, so the addition must not be made to
  // depend on Imprimer.
  d.BeforePrint = [&, dCol, this](TQRCustomBand&, bool& Imprimer) {
    TKELQuery& t = *s.Table;
    const TDateTime ech = ledgers::DateChamp(t, "ECH_DATE");
    TColonnesEch ligne{};
    const int col = Colonne(ech);
    // A due date before the first column leaves the five amounts at zero: the line is still
    // printed in the detailed edition, with blanks, but adds nothing to the totals.
    if (col > 0) ligne[static_cast<size_t>(col - 1)] = MontantCol(t);
    Ajouter(s.T, ligne);
    Montrer(dCol, ligne);
    dEch.Caption = TexteDateCol(ech), dSaisie.Caption = TexteDateCol(ledgers::DateChamp(t, "DATE_ECR"));
    dPiece.Caption = ledgers::Champ(t, "LE_PIECE"), dLib.Caption = ledgers::Champ(t, "LE_LIB");
    Imprimer = !Totalisation;
  };
  TQRCustomBand& pTiers = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandFinRuptureTiers");
  pTiers.Height = 4.5;
  gTiers.FooterBand = &pTiers;
  // Order of creation is order of drawing: the band's background first, then the five column
  // shapes on top of it, then the texts.
  TQRShape& ptFond = Fond(pTiers, "QRShapeFondTotalTiers", 0, 0, LargeurPage, 4.5, FondTotalTiers);
  const std::array<TQRShape*, 5> ptFonds = CinqFonds(pTiers, "QRShapeTotalTiersCol", 0.2, 4.1);
  TQRLabel& ptCode = ledgers::Label(pTiers, "QRLabelCodeTotalTiers", 0, 0.3, 25);
  TQRLabel& ptLib = ledgers::Label(pTiers, "QRLabelTotalTiers", 26, 0.3, 68);
  const std::array<TQRLabel*, 5> ptCol = CinqMontants(pTiers, "QRLabelTotalTiersCol", 0.3);
  // The footer plays two parts. In the detailed print it closes the account with a coloured total
  // line; in totals only it is the account's single line, so it carries the code and name saved by
  // the header, in plain black on white.
  pTiers.BeforePrint = [&, ptCol, ptFonds, this](TQRCustomBand&, bool&) {
    const bool detail = !Totalisation;
    ptFond.BrushColor = ptFond.PenColor = detail ? FondTotalTiers : clWhite;
    Colorer(ptFonds, detail ? FondColonneTotal : clWhite);
    ptCode.Caption = detail ? std::string() : s.Compte;
    ptLib.Caption = detail ? "Totaux du compte" : s.Lib;
    const uint8_t style = detail ? fsGras : 0;
    const TColor couleur = detail ? 0xAC7820 : clBlack;  // #2078AC
    ptLib.Font.Style = style, ptLib.Font.Couleur = couleur;
    for (TQRLabel* l : ptCol) l->Font.Style = style, l->Font.Couleur = couleur;
    Montrer(ptCol, s.T);
    // The account's total goes up one level at a time: to the grouping code if there is one,
    // otherwise straight to the grand total. Feeding both here would count each amount twice,
    // since the grouping footer passes its own total on.
    Ajouter(RegroupementCol ? s.R : s.G, s.T);
  };
  // The separator: a line above it in the detailed print; in totals only, no height, the lines at its sides.
  TQRChildBand& separateur = r.AjouterEnfant(pTiers, "ChildBandSeparateur");
  TQRShape& sHaut = Trait(separateur, "QRShapeSeparateurHaut", 0, LargeurPage, TQRShapeType::qrsHorLine);
  TQRShape& sGauche = Trait(separateur, "QRShapeSeparateurGauche", 0, 0.1, TQRShapeType::qrsVertLine);
  TQRShape& sDroite = Trait(separateur, "QRShapeSeparateurDroite", LargeurPage - 0.1, 0.1, TQRShapeType::qrsVertLine);
  // The band's height is set first because the two side lines copy it.
  separateur.BeforePrint = [&, this](TQRCustomBand& Bande, bool&) {
    Bande.Height = Totalisation ? 0 : 2;
    sHaut.Enabled = !Totalisation;
    sGauche.Enabled = sDroite.Enabled = Totalisation;
    sGauche.Height = sDroite.Height = Bande.Height;
  };
  TQRCustomBand& pReg = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandFinRuptureRegroup");
  pReg.Height = 5;
  gReg.FooterBand = &pReg;
  const std::array<TQRShape*, 5> prFonds = CinqFonds(pReg, "QRShapeTotalRegroupCol", 0.5, 4);
  ledgers::Label(pReg, "QRLabelTotalRegroup", 26, 0.5, 68, "Totaux du regroupement").Font.Style = fsGras;
  const std::array<TQRLabel*, 5> prCol = CinqMontants(pReg, "QRLabelTotalRegroupCol", 0.5);
  // Without grouping there is nothing to pass on, the accounts having already fed the grand total.
  // With it, two accounts of 100 and 50 give 150 here, and that 150 is what the grand total
  // receives.
  pReg.BeforePrint = [&, prCol, prFonds, this](TQRCustomBand&, bool& Imprimer) {
    Imprimer = RegroupementCol;
    if (!Imprimer) return;
    AfficherFonds(prFonds, !Totalisation);
    Montrer(prCol, s.R);
    Ajouter(s.G, s.R);
  };
  TQRCustomBand& total = r.AjouterBande(TQRBandType::rbSummary, "QRBandTotalGeneral");
  total.Height = 6;
  const std::array<TQRShape*, 5> gFonds = CinqFonds(total, "QRShapeGeneralCol", 0.5, 5);
  TQRLabel& lGen = ledgers::Label(total, "QRLabelGeneral", 26, 1, 68);
  lGen.Font.Style = fsGras;
  const std::array<TQRLabel*, 5> gCol = CinqMontants(total, "QRLabelGeneralCol", 1);
  // By now the last footers have passed their totals up, so G covers all the accounts printed.
  total.BeforePrint = [&, gCol, gFonds, this](TQRCustomBand&, bool&) {
    AfficherFonds(gFonds, !Totalisation);
    lGen.Caption = "Totaux généraux au " + DateToStr(std::floor(Now()));
    Montrer(gCol, s.G);
  };
  ledgers::PiedPage(r.AjouterBande(TQRBandType::rbPageFooter, "QRBandPiedPage"));

  // Each run starts from cleared totals and a fresh reading, so printing after a preview does not
  // add the amounts twice. The work table must already have been built by ChargementEdition.
  r.BeforePrint = [&, this](TQuickRep& Rapport) {
    s.T = s.R = s.G = TColonnesEch{};
    s.Table = LireTableTravail();
    // DataSet is a plain pointer to a query owned by Table. Replacing Table destroys the former
    // query, so the pointer has to be renewed with it.
    Rapport.DataSet = s.Table.get();
  };
}

// Walks the work table itself rather than the report's bands, detecting the breaks by comparing
// each row with the previous one. It therefore needs the table built and in its reading order, as
// the print does.
std::string TEditionEcheancierCol::ExporterCSV() {
  TQRExportCSV csv(0);
  auto m = [](Currency v) { return TQRExportCSV::Montant(v); };
  const std::array<std::string, 5> libelles = LibellesColonnes();
  csv.AjouterLigne({"Edition Échéancier cleints (colonnes)"});
  if (Totalisation)
    csv.AjouterLigne({"", "", "", "", libelles[0], libelles[1], libelles[2], libelles[3], libelles[4]});
  else
    csv.AjouterLigne({"Date d'échéance", "Date de saisie", "Pièce", "Libellé", libelles[0], libelles[1], libelles[2], libelles[3], libelles[4]});
  std::unique_ptr<TKELQuery> t = LireTableTravail();
  TColonnesEch cpt{}, reg{}, gen{};
  std::string compte, lib, regroup;
  // Debut is a copy, to which the five amounts are appended: four leading cells and five amounts
  // fill the nine columns of the heading line.
  auto cinq = [&m](std::vector<std::string> Debut, const TColonnesEch& v) {
    for (const Currency& c : v) Debut.push_back(m(c));
    return Debut;
  };
  auto entete = [&] { csv.AjouterLigne({compte, lib, "", "", "", "", "", "", ""}); };
  // Closes the current account and clears its total. It reads compte and lib through references,
  // so it must be called before they take the values of the next account.
  auto totalCompte = [&] {
    csv.AjouterLigne(Totalisation ? cinq({compte, "", lib, ""}, cpt) : cinq({"", "", "", "Totaux du compte"}, cpt));
    cpt = TColonnesEch{};
  };
  auto ligneRegroupement = [&](const std::string& Code) { csv.AjouterLigne({"Regroupement", Code, "", "", "", "", "", "", "", ""}); };
  bool debut = true;
  for (t->First(); !t->Eof(); t->Next()) {
    const std::string c = Trim(ledgers::Champ(*t, "CPT_CODE")), l = ledgers::Champ(*t, "CPT_LIB"), g = Trim(ledgers::Champ(*t, "CPT_REGROUP"));
    // The first row opens its group and account without closing anything, as no total exists yet.
    if (debut) {
      compte = c, lib = l, regroup = g;
      if (RegroupementCol) ligneRegroupement(g);
      if (!Totalisation) entete();
      debut = false;
    } else if (c != compte || (RegroupementCol && g != regroup)) {
      // The account is closed first, then the grouping code if it changed as well. A new grouping
      // code closes the account even when the account code is the same.
      totalCompte();
      compte = c, lib = l;
      if (RegroupementCol && g != regroup) {
        csv.AjouterLigne(cinq({"", "", "", "Totaux du regroupement"}, reg));
        // Cleared only after being written, and before the current row is added to the new group.
        reg = TColonnesEch{};
        regroup = g;
        ligneRegroupement(g);
      }
      if (!Totalisation) entete();
    }
    const TDateTime ech = ledgers::DateChamp(*t, "ECH_DATE");
    TColonnesEch ligne{};
    const int col = Colonne(ech);
    if (col > 0) ligne[static_cast<size_t>(col - 1)] = MontantCol(*t);
    // Unlike the print, each row is added to the three levels directly, so no total is passed from
    // one level to the next.
    Ajouter(cpt, ligne), Ajouter(reg, ligne), Ajouter(gen, ligne);
    if (!Totalisation)
      csv.AjouterLigne(cinq({TexteDateCol(ech), TexteDateCol(ledgers::DateChamp(*t, "DATE_ECR")), ledgers::Champ(*t, "LE_PIECE"), ledgers::Champ(*t, "LE_LIB")}, ligne));
  }
  // The last account and group have no following row to trigger their totals, so they are closed
  // here. An empty table skips this and gives just the headings and the grand total line.
  if (!debut) {
    totalCompte();
    if (RegroupementCol) csv.AjouterLigne(cinq({"", "", "", "Totaux du regroupement"}, reg));
  }
  csv.AjouterLigne(cinq({"", "", "", Format("Totaux généraux au %s", DateToStr(std::floor(Now())))}, gen));
  // QuickRep builds the report if need be, here just for the title that names the file.
  return EcrireCSV(csv, QuickRep().ReportTitle);
}

}  // namespace kel
