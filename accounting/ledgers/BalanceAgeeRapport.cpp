// The aged balance's print and spreadsheet file (see BalanceAgee.h). Both read TMP_BALAGEE in the edition's
// order and put each row into its column through the same rules, so the file holds the figures of the print.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "accounting/U_QRExportCSV.h"
#include "accounting/ledgers/BalanceAgee.h"
#include "accounting/ledgers/OutilsEditionsLedgers.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELNombres.h"
#include "reports/U_QuickRep.h"
#include "ui/StylesPolice.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// TColor keeps its bytes in blue, green, red order, so a web colour is written backwards here:
// #E37721 becomes 0x2177E3. Swap the bytes the same way when changing any colour in this group.
constexpr TColor CouleurTitre = 0x2177E3;   // #E37721
constexpr TColor CouleurSoldes = 0xAC7820;  // #2078AC
// Backgrounds: the column header strip and the total lines, the headings, the summary lines.
constexpr TColor FondEntete = 0xFDF3ED, CadreEntete = 0xF0DECA, FondTitres = 0xFDF9F4, FondSoldes = 0xFEFCFA;
// Left edges of the five amount columns. Column 4 ends at 150.3 + 19.6 = 169.9 and column 5 starts
// at 175.7; that gap holds the delay label, 5.6 wide at 170.1. Column 5 ends at 195.3, just inside
// the 196 width of the band backgrounds, so a wider column needs all the positions reworked.
constexpr double XColonnes[5] = {86.8, 107.9, 129.1, 150.3, 175.7};
constexpr double LargeurColonne = 19.6;

// A missing or null date gives 0, which callers print as an empty date but still pass to
// ColonneAnciennete, so the row's amount always lands in a column. The floor drops any time of
// day, so ageing compares whole days.
TDateTime DateRang(TKELQuery& Q) {
  TField* f = Q.FindField("LE_DATE");
  return f == nullptr || f->IsNull() ? 0 : std::floor(f->AsDateTime());
}
std::string Nb(Currency V) { return KELFormater::Nombre(V, ktcMonnetaire); }
// A zero amount prints as a blank.
std::string Blanc(Currency V) { return V == Currency() ? std::string(" ") : Nb(V); }
Currency Total(const TColonnesAgee& C) { return C[0] + C[1] + C[2] + C[3] + C[4]; }
// Adds column by column into a running sum. The caller has to clear Somme at the start of each
// group, since nothing is reset here.
void Cumuler(TColonnesAgee& Somme, const TColonnesAgee& C) {
  for (size_t k = 0; k < 5; ++k) Somme[k] += C[k];
}


// The five amount labels of a band, and its total in the piece's place.
struct TLigneMontants {
  TQRLabel* Total = nullptr;
  std::array<TQRLabel*, 5> Colonnes{};
};
// Prefixe must be different for each band because it forms the label names: "QRLabelSolde" gives
// QRLabelSoldeTotal and QRLabelSoldeCol1 to QRLabelSoldeCol5. All the bands share the same
// horizontal positions, so their figures line up under the header captions.
TLigneMontants LigneMontants(TQRCustomBand& Bande, const std::string& Prefixe, double Y) {
  TLigneMontants l;
  l.Total = &ledgers::Label(Bande, Prefixe + "Total", 65.1, Y, 20.1, "", taDroite);
  for (size_t k = 0; k < 5; ++k)
    l.Colonnes[k] = &ledgers::Label(Bande, Prefixe + Format("Col%d", static_cast<int>(k + 1)), XColonnes[k], Y, LargeurColonne, "", taDroite);
  return l;
}
// A filled rectangle under a band's texts (added before them, so that it is drawn first).
TQRShape& Fond(TQRCustomBand& Bande, const std::string& Nom, double Y, double H, TColor Couleur, TColor Cadre) {
  auto& f = Bande.Ajouter<TQRShape>(Nom);
  f.Shape = TQRShapeType::qrsRectangle, f.Left = 0, f.Top = Y, f.Width = 196, f.Height = H;
  f.BrushStyle = bsSolid, f.BrushColor = Couleur, f.PenColor = Cadre;
  return f;
}
void Style(const TLigneMontants& l, uint8_t Style, TColor Couleur) {
  l.Total->Font.Style = Style, l.Total->Font.Couleur = Couleur;
  for (TQRLabel* c : l.Colonnes) c->Font.Style = Style, c->Font.Couleur = Couleur;
}
// Blancs turns zero amounts into blanks. AvecTotal must be false when the columns are cumulative,
// because each one already contains the older ones and their sum would count the same money
// several times.
void Remplir(const TLigneMontants& l, const TColonnesAgee& C, bool Blancs, bool AvecTotal = true) {
  auto t = [Blancs](Currency v) { return Blancs ? Blanc(v) : Nb(v); };
  l.Total->Caption = AvecTotal ? t(Total(C)) : std::string();
  for (size_t k = 0; k < 5; ++k) l.Colonnes[k]->Caption = t(C[k]);
}

}  // namespace

// Each range starts one day after the previous one ends: with 30, 60, 90 and 120 the captions run
// 0 to 30, 31 to 60, 61 to 90, 91 to 120, then more than 120. They come from Int1 to Int4, while
// rows are placed by the interval dates, so call DefinirIntervalles after changing the day counts
// to keep the two in step.
std::array<std::string, 5> TEditionBalanceAgee::LibellesColonnes() const {
  return {Format("de 0 à %d jours", Int1), Format("de %d à %d jours", Int1 + 1, Int2), Format("de %d à %d jours", Int2 + 1, Int3),
          Format("de %d à %d jours", Int3 + 1, Int4), Format("Plus de %d jours", Int4)};
}

// The sort order is essential, not cosmetic: both the print groups and the file detect a new
// account by a change of value from one row to the next. If an account's rows were not adjacent,
// it would be closed and totalled more than once.
std::unique_ptr<TKELQuery> TEditionBalanceAgee::LireTable() const {
  const std::string filtre = FiltreLecture();
  return KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), Format("SELECT * FROM %s%s ORDER BY %s", TableTravail,
                                                                             filtre.empty() ? std::string() : " WHERE " + filtre,
                                                                             OrdreLecture()));
}

// Working state shared by all the band handlers. Cpt gathers the rows of one account; the
// account's footer bands then add its columns, or the redistributed ones in Ventile, to Classe for
// the category, Regroup for the grouping and Balance for the run.
struct TEditionBalanceAgee::TRapport {
  TQuickRep Rapport;
  // Owned here, while the report receives only a raw pointer through DataSet. The query therefore
  // has to stay alive for as long as the report is reading it.
  std::unique_ptr<TKELQuery> Table;
  TCumulCompteAgee Cpt;
  TColonnesAgee Ventile{}, Classe{}, Regroup{}, Balance{}, RegroupClient{}, RegroupFourn{}, SoldeBalanceClient{}, SoldeBalanceFournisseur{};
  // The account, category and grouping of the last row read: footers print once the next row is read.
  std::string Compte, Categ, Regroupement, LibCompte;
};

// The interval dates depend on the end of the period, so DefinirIntervalles comes last. The floor
// makes the default end date today without its time. Element 2 of the ranges is cleared because
// this edition uses only the customers' and the suppliers' ranges.
TEditionBalanceAgee::TEditionBalanceAgee() : PortefeuilleCollaborateur(PortefeuilleQuib) {
  FourchettesParDefaut(FourchetteCompte);
  FourchetteCompte[2] = TFourchette{};
  PeriodeBalanceAgee[0] = {DebutExercice(), std::floor(Now())};
  DefinirIntervalles();
}

// Defined here rather than in the header because unique_ptr needs the complete TRapport type to
// destroy it, and the header only declares that type.
TEditionBalanceAgee::~TEditionBalanceAgee() = default;

// The bands are built once, on first use. Their handlers read the parameters at print time, so
// changed options take effect on the next run without rebuilding the report.
TQuickRep& TEditionBalanceAgee::QuickRep() {
  if (!FRapport) ConstruireRapport();
  return FRapport->Rapport;
}

// The handlers outlive this method. References to bands and labels can be captured by reference
// because the objects they name belong to the report, but local arrays and TLigneMontants values
// must be captured by copy, as lColonnes and dMontants are, or they would dangle once the method
// returns.
void TEditionBalanceAgee::ConstruireRapport() {
  TRapport& s = ledgers::NouvelEtat(FRapport, "QuickRepBalanceAgee", "Edition de la balance âgée");
  TQuickRep& r = s.Rapport;
  r.Page.TopMargin = r.Page.BottomMargin = 10, r.Page.LeftMargin = r.Page.RightMargin = 7;

  // ---- Header ----
  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEnTete");
  e.Height = 30;
  Fond(e, "QRShapeFondColonnes", 18.5, 11, FondEntete, CadreEntete);
  TQRLabel& dossier = ledgers::Label(e, "QRLabelDossier", 0, 0, 120);
  TQRLabel& titre = ledgers::Label(e, "QRLabelTitre", 0, 5, 196, "", taCentre, 14);
  titre.Font.Style = fsGras, titre.Font.Couleur = CouleurTitre, titre.Height = 6;
  TQRLabel& echeances = ledgers::Label(e, "QRLabelEcheances", 0, 12, 40);
  TQRLabel& provisoire = ledgers::Label(e, "QRLabelProvisoire", 40, 12, 30);
  TQRLabel& periode = ledgers::Label(e, "QRLabelPeriode", 70, 12, 60, "", taCentre);
  TQRLabel& monnaie = ledgers::Label(e, "QRLabelMonnaie", 140, 12, 56, "", taDroite);
  TQRLabel& lCompte = ledgers::Label(e, "QRLabelCompte", 0.5, 19, 22, "Compte");
  TQRLabel& lIntitule = ledgers::Label(e, "QRLabelIntitule", 23.8, 19, 40, "Intitulé");
  TQRLabel& lDate = ledgers::Label(e, "QRLabelDate", 0.5, 24, 15.3, "Date");
  TQRLabel& lJnl = ledgers::Label(e, "QRLabelJnl", 16.9, 24, 5.8, "Jnl");
  TQRLabel& lLibelle = ledgers::Label(e, "QRLabelLibelle", 23.8, 24, 36, "Libellé");
  TQRLabel& lRglt = ledgers::Label(e, "QRLabelRglt", 60.3, 24, 4.5, "Rglt", taCentre);
  TQRLabel& lPiece = ledgers::Label(e, "QRLabelPiece", 65.1, 24, 20.1, "Pièce");
  TQRLabel& lDelai = ledgers::Label(e, "QRLabelDelai", 170.1, 24, 5.6, "Délai", taCentre);
  std::array<TQRLabel*, 5> lColonnes{};
  for (size_t k = 0; k < 5; ++k)
    lColonnes[k] = &ledgers::Label(e, Format("QRLabelColonne%d", static_cast<int>(k + 1)), XColonnes[k], 21.5, LargeurColonne, "", taDroite);
  for (TQRLabel* l : {&lCompte, &lIntitule, &lDate, &lJnl, &lLibelle, &lRglt, &lPiece, &lDelai}) l->Font.Style = fsGras;
  for (TQRLabel* l : lColonnes) l->Font.Style = fsGras;
  e.BeforePrint = [&, lColonnes, this](TQRCustomBand&, bool&) {
    const TDateTime deb = PeriodeBalanceAgee[0].Deb, fin = PeriodeBalanceAgee[0].Fin;
    dossier.Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
    periode.Caption = "Du " + DateToStr(deb) + " au " + DateToStr(fin);
    monnaie.Caption = DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieDossier());
    // The edition is marked provisional only when its end date is later than both the date of the
    // definitive edition and the start of the financial year.
    provisoire.Caption = fin > DateEditionDefinitive() && fin > DebutExercice() ? "Edition provisoire" : "";
    echeances.Caption = Echeances ? "Gestion des échéances" : "";
    // The page title follows the account of the current row, so it changes when the suppliers
    // begin. Once the table is exhausted there is no current row, and the last account read
    // decides instead.
    const std::string compte = s.Table && !s.Table->Eof() ? Trim(ledgers::Champ(*s.Table, "CPT_CODE")) : s.Compte;
    std::string t = !compte.empty() && compte[0] == 'F' ? "Balance âgée des comptes fournisseurs" : "Balance âgée des comptes clients";
    if (!ParCompte) t += " par code regroupement";
    if (GestionCollabQuib) t += " - (" + LibelleCollab + ")";
    titre.Caption = t;
    titre.Font.Taille = GestionCollabQuib ? 12 : 14;
    const std::array<std::string, 5> libelles = LibellesColonnes();
    for (size_t k = 0; k < 5; ++k) lColonnes[k]->Caption = libelles[k];
    // The second line of captions describes entry lines, so it is hidden in the centralised print.
    // The account and title captions then move down from 19 to 24 to sit level with the total
    // caption, which takes the place of the piece.
    for (TQRLabel* l : {&lDate, &lJnl, &lLibelle, &lRglt, &lDelai}) l->Enabled = Detail;
    lCompte.Top = lIntitule.Top = Detail ? 19 : 24;
    lIntitule.Caption = LibelleColonneIntitule();
    lPiece.Caption = Detail ? "Pièce" : "Total";
    lPiece.Alignment = Detail ? taGauche : taCentre;
  };

  // ---- Groups ----
  auto& groupeCF = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCF");
  groupeCF.Height = 1;
  groupeCF.ForceNewPage = true;
  // The first letter of the account code is the category: C for customers, F for suppliers. The
  // same letter decides the normal side of each row and the wording of the category total.
  groupeCF.Expression = [&s] { return Trim(ledgers::Champ(*s.Table, "CPT_CODE")).substr(0, 1); };
  groupeCF.BeforePrint = [&s](TQRCustomBand&, bool&) { s.Classe = TColonnesAgee{}; };

  auto& groupeReg = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupRegroupement");
  groupeReg.Height = 5;
  Fond(groupeReg, "QRShapeFondRegroupement", 0, 5, FondTitres, FondTitres);
  TQRLabel& lRegroupement = ledgers::Label(groupeReg, "QRLabelRegroupement", 0.5, 0.5, 120);
  lRegroupement.Font.Style = fsGras, lRegroupement.Font.Couleur = 0x584333;  // #334358
  groupeReg.Expression = [&s] { return ledgers::Champ(*s.Table, "CPT_REGROUP"); };
  // The sums restart here even when the heading is not printed, since the handler runs for each
  // change of grouping code and the account footers add to Regroup whatever RegDeb is.
  groupeReg.BeforePrint = [&, this](TQRCustomBand&, bool& Imprimer) {
    Imprimer = RegDeb != "#";
    s.Regroup = TColonnesAgee{};
    lRegroupement.Caption = "Regroupement " + Trim(ledgers::Champ(*s.Table, "CPT_REGROUP"));
  };

  auto& groupeCompte = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCompte");
  groupeCompte.Height = 4.5;
  Fond(groupeCompte, "QRShapeFondCompte", 0, 4.5, FondTitres, FondTitres);
  TQRLabel& lCodeCompte = ledgers::Label(groupeCompte, "QRLabelCodeCompte", 0.5, 0.3, 22);
  TQRLabel& lLibCompte = ledgers::Label(groupeCompte, "QRLabelLibCompte", 23.8, 0.3, 100);
  lCodeCompte.Font.Style = lLibCompte.Font.Style = fsGras;
  groupeCompte.Expression = [&s] { return ledgers::Champ(*s.Table, "CPT_CODE"); };
  // Starts an account: its sums go back to zero before its first row, and its code, category,
  // grouping and title are copied out of the table. The footers need these copies because the
  // table has already moved on to the next row when they print.
  groupeCompte.BeforePrint = [&, this](TQRCustomBand&, bool& Imprimer) {
    s.Cpt = TCumulCompteAgee{};
    s.Ventile = TColonnesAgee{};
    s.Compte = Trim(ledgers::Champ(*s.Table, "CPT_CODE"));
    s.Categ = s.Compte.substr(0, 1);
    s.Regroupement = Trim(ledgers::Champ(*s.Table, "CPT_REGROUP"));
    s.LibCompte = LibelleCompte(s.Compte);
    if (GestionCollabQuib) s.LibCompte += " - " + CabinetCompte(s.Compte);
    lCodeCompte.Caption = s.Compte;
    lLibCompte.Caption = RendreInsecable(s.LibCompte);
    Imprimer = Detail;
    // Within a category, each grouping after the first starts its page.
    groupeReg.ForceNewPage = RegDeb != "#";
  };

  // ---- Detail ----
  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 4;
  TQRLabel& dDate = ledgers::Label(d, "QRLabelDateDetail", 0.5, 0.2, 15.3);
  TQRLabel& dJnl = ledgers::Label(d, "QRLabelJnlDetail", 16.9, 0.2, 5.8);
  TQRLabel& dLib = ledgers::Label(d, "QRLabelLibDetail", 23.8, 0.2, 36);
  TQRLabel& dRegl = ledgers::Label(d, "QRLabelReglDetail", 60.3, 0.2, 3.7, "", taCentre);
  TQRLabel& dPiece = ledgers::Label(d, "QRLabelPieceDetail", 65.1, 0.2, 20.1);
  TQRLabel& dDelai = ledgers::Label(d, "QRLabelDelaiDetail", 170.1, 0.2, 5.6, "", taCentre);
  const TLigneMontants dMontants = LigneMontants(d, "QRLabelDetail", 0.2);
  // The total label would lie exactly over the piece label, both at 65.1, so it is switched off on
  // entry lines.
  dMontants.Total->Enabled = false;
  // This handler adds the row to the account as well as filling the labels. It must run in the
  // centralised print too, which is why the band is suppressed through Imprimer on its last line
  // and not by skipping the work.
  d.BeforePrint = [&, dMontants, this](TQRCustomBand&, bool& Imprimer) {
    TKELQuery& t = *s.Table;
    const TDateTime date = DateRang(t);
    const int col = ColonneAnciennete(date);
    const Currency avant = s.Cpt.TotalReglCpt;
    const Currency montant = s.Cpt.AjouterRang(col, s.Categ == "F", ledgers::Montant(t, "LE_DEBIT"), ledgers::Montant(t, "LE_CREDIT"));
    // A row counts as a settlement when it changed the account's settlement total. For a customer,
    // a credit of 120 does so and is printed bold, while a debit of 120 leaves the total alone and
    // stays plain.
    const bool reglement = s.Cpt.TotalReglCpt != avant;
    // The labels are reused from row to row, so the five amounts are emptied first; otherwise the
    // previous row's figure would remain in another column. The bold style is likewise set or
    // removed for each row.
    for (TQRLabel* c : dMontants.Colonnes) c->Caption.clear();
    dDelai.Caption = col == 5 ? std::to_string(DelaiMois(date)) : std::string();
    // Columns are numbered from 1 to 5 and the array from 0, so a row of column 3 fills
    // Colonnes[2].
    TQRLabel& cible = *dMontants.Colonnes[static_cast<size_t>(col - 1)];
    cible.Caption = Nb(montant);
    cible.Font.Style = reglement ? fsGras : 0;
    dDate.Caption = date == 0 ? std::string() : DateToStr(date);
    dJnl.Caption = ledgers::Champ(t, "JNL_CODE");
    dLib.Caption = ledgers::Champ(t, "LE_LIB");
    dRegl.Caption = ledgers::Champ(t, "LE_REGL");
    dPiece.Caption = ledgers::Champ(t, "LE_PIECE");
    Imprimer = Detail;
  };

  // ---- Account footer and its children ----
  auto& piedCompte = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandCycleSolde");
  piedCompte.Height = 4.5;
  groupeCompte.FooterBand = &piedCompte;
  TQRShape& sFond = Fond(piedCompte, "QRShapeFondSolde", 0, 4.5, FondSoldes, FondSoldes);
  TQRLabel& sCode = ledgers::Label(piedCompte, "QRLabelCompteSolde", 0.5, 0.3, 22);
  TQRLabel& sLib = ledgers::Label(piedCompte, "QRLabelLibSolde", 23.8, 0.3, 40);
  const TLigneMontants sMontants = LigneMontants(piedCompte, "QRLabelSolde", 0.3);
  // Prints the account's columns before any redistribution of settlements. With Detail it is a
  // coloured summary under the entry lines; without it, it is the account's only line, and it
  // gives way to the redistributed line when VentilReglt is set.
  piedCompte.BeforePrint = [&, sMontants, this](TQRCustomBand&, bool& Imprimer) {
    Remplir(sMontants, s.Cpt.Compte, true);
    sFond.Enabled = Detail;  // the centralised line is on white
    if (Detail) {
      sCode.Enabled = false;
      sLib.Caption = "Solde par période";
      sLib.Font.Style = fsGras, sLib.Font.Couleur = CouleurSoldes;
      Style(sMontants, fsGras, CouleurSoldes);
    } else {
      sCode.Enabled = true;
      sCode.Caption = s.Compte;
      sLib.Caption = RendreInsecable(s.LibCompte);
      sLib.Font.Style = 0, sLib.Font.Couleur = clBlack;
      Style(sMontants, 0, clBlack);
      Imprimer = !VentilReglt;
    }
    // An account must reach the category, grouping and general sums exactly once. Without
    // VentilReglt its plain columns are added here; with it, the next child band adds the
    // redistributed columns instead.
    if (!VentilReglt) Cumuler(s.Classe, s.Cpt.Compte), Cumuler(s.Regroup, s.Cpt.Compte), Cumuler(s.Balance, s.Cpt.Compte);
  };
  TQRChildBand& ventil = r.AjouterEnfant(piedCompte, "ChildBandVentil");
  ventil.Height = 4.5;
  Fond(ventil, "QRShapeFondProgressif", 0, 4.5, FondSoldes, FondSoldes);
  TQRLabel& vLib = ledgers::Label(ventil, "QRLabelSoldeProgressif", 23.8, 0.3, 40, "Solde progressif");
  vLib.Font.Style = fsGras, vLib.Font.Couleur = CouleurSoldes;
  const TLigneMontants vMontants = LigneMontants(ventil, "QRLabelProgressif", 0.3);
  Style(vMontants, fsGras, CouleurSoldes);
  // The redistribution is computed here even when this band is not printed, because the following
  // child band displays s.Ventile. Moving it into that band's handler, or returning early here,
  // would need the accumulation to move with it.
  ventil.BeforePrint = [&, vMontants, this](TQRCustomBand&, bool& Imprimer) {
    // The total is left out because the columns are cumulative. Columns of 10, 20, 0, 0 and 5 give
    // 35, 25, 5, 5 and 5: the first one is already the balance, and adding them up would give 75.
    Remplir(vMontants, s.Cpt.SoldeProgressif(), true, false);
    Imprimer = Detail && SoldeProgressif;
    if (VentilReglt) {
      s.Ventile = VentilerReglements(s.Cpt.Compte, s.Cpt.ReglCptPeriode, VentilProgressive);
      Cumuler(s.Classe, s.Ventile), Cumuler(s.Regroup, s.Ventile), Cumuler(s.Balance, s.Ventile);
    }
  };
  TQRChildBand& ventilSolde = r.AjouterEnfant(ventil, "ChildBandVentilSolde");
  ventilSolde.Height = 4.5;
  TQRShape& vsFond = Fond(ventilSolde, "QRShapeFondVentil", 0, 4.5, FondSoldes, FondSoldes);
  TQRLabel& vsCode = ledgers::Label(ventilSolde, "QRLabelCompteVentil", 0.5, 0.3, 22);
  TQRLabel& vsLib = ledgers::Label(ventilSolde, "QRLabelLibVentil", 23.8, 0.3, 40);
  const TLigneMontants vsMontants = LigneMontants(ventilSolde, "QRLabelVentil", 0.3);
  // Shows the columns left once settlements are moved onto the oldest amounts. Styles, sizes and
  // the code label are set in both branches because Detail can differ between two runs of the same
  // report.
  ventilSolde.BeforePrint = [&, vsMontants, this](TQRCustomBand&, bool& Imprimer) {
    Imprimer = VentilReglt;
    if (!Imprimer) return;
    vsFond.Enabled = Detail;
    if (Detail) {
      vsCode.Enabled = false;
      vsLib.Caption = "Solde avec ventil. règlt.";
      vsLib.Font.Style = fsGras, vsLib.Font.Couleur = CouleurSoldes, vsLib.Font.Taille = 8;
      Remplir(vsMontants, s.Ventile, true, false);
      Style(vsMontants, fsGras, CouleurSoldes);
    } else {
      vsCode.Enabled = true;
      vsCode.Caption = s.Compte;
      vsLib.Caption = RendreInsecable(s.LibCompte);
      vsLib.Font.Style = 0, vsLib.Font.Couleur = clBlack, vsLib.Font.Taille = 7;
      // With VentilProgressive at 0 each newer column carries the remaining balance, so a row
      // total would be meaningless and is left blank. Otherwise the columns are separate amounts
      // and can be summed.
      Remplir(vsMontants, s.Ventile, true, VentilProgressive != 0);
      Style(vsMontants, 0, clBlack);
    }
  };
  TQRChildBand& separation = r.AjouterEnfant(ventilSolde, "ChildBandSeparation");
  separation.Height = 1;
  separation.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = Detail; };

  // ---- Grouping and category footers ----
  auto& piedReg = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandRegroupement");
  piedReg.Height = 5;
  groupeReg.FooterBand = &piedReg;
  Fond(piedReg, "QRShapeFondTotalRegroupement", 0, 5, FondEntete, FondEntete);
  TQRLabel& rLib = ledgers::Label(piedReg, "QRLabelTotalRegroupement", 0.5, 0.5, 30, "Total du regroupement");
  TQRLabel& rCode = ledgers::Label(piedReg, "QRLabelCodeRegroupement", 31, 0.5, 30);
  const TLigneMontants rMontants = LigneMontants(piedReg, "QRLabelRegroupement", 0.5);
  rLib.Font.Style = rCode.Font.Style = fsGras;
  Style(rMontants, fsGras, clBlack);
  // Uses the saved grouping code and category, not the table, which already stands on the next
  // grouping or at its end. Zero amounts are printed as figures here, unlike on the account lines.
  piedReg.BeforePrint = [&, rMontants, this](TQRCustomBand&, bool& Imprimer) {
    Imprimer = RegDeb != "#";
    rCode.Caption = s.Regroupement;
    Remplir(rMontants, s.Regroup, false);
    (s.Categ == "C" ? s.RegroupClient : s.RegroupFourn) = s.Regroup;
  };
  auto& piedCF = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandCFTotal");
  piedCF.Height = 6;
  groupeCF.FooterBand = &piedCF;
  Fond(piedCF, "QRShapeFondTotalBalance", 0.5, 5, FondEntete, FondEntete);
  TQRLabel& cLib = ledgers::Label(piedCF, "QRLabelSoldeBalance", 0.5, 1, 60);
  const TLigneMontants cMontants = LigneMontants(piedCF, "QRLabelBalance", 1);
  cLib.Font.Style = fsGras;
  Style(cMontants, fsGras, clBlack);
  // Closes a category with the sums its accounts left in Classe. The total follows the rule of the
  // account lines: blank when settlements are redistributed with VentilProgressive at 0.
  piedCF.BeforePrint = [&, cMontants, this](TQRCustomBand&, bool&) {
    const bool client = s.Categ == "C";
    cLib.Caption = std::string(client ? "Solde balance clients " : "Solde balance fournisseurs ") + (VentilReglt ? "ventilée " : "");
    (client ? s.SoldeBalanceClient : s.SoldeBalanceFournisseur) = s.Classe;
    Remplir(cMontants, s.Classe, false, !(VentilReglt && VentilProgressive == 0));
    // The suppliers start their page anyway: their first grouping adds none.
    if (client) groupeReg.ForceNewPage = false;
  };

  // ---- Page footer ----
  TQRCustomBand& pp = r.AjouterBande(TQRBandType::rbPageFooter, "QRBandPiedPage");
  pp.Height = 6;
  TQRLabel& cabinet = ledgers::Label(pp, "QRLabelCabinet", 0, 1, 90);
  auto& date = pp.Ajouter<TQRSysData>("QRSysDataDate");
  date.Data = TQRSysDataType::qrsDate, date.Left = 120, date.Top = 1, date.Width = 20, date.Height = 4;
  auto& heure = pp.Ajouter<TQRSysData>("QRSysDataHeure");
  heure.Data = TQRSysDataType::qrsTime, heure.Text = "- ", heure.Left = 142, heure.Top = 1, heure.Width = 20, heure.Height = 4;
  auto& page = pp.Ajouter<TQRSysData>("QRSysDataPage");
  page.Data = TQRSysDataType::qrsPageNumber, page.Text = "Page - ", page.Left = 166, page.Top = 1, page.Width = 30, page.Height = 4,
  page.Alignment = taDroite;
  pp.BeforePrint = [&cabinet](TQRCustomBand&, bool&) { cabinet.Caption = RaisonSocialeCabinet(); };

  // Prepares each run: it clears what the previous one left in the sums and saved codes, and
  // removes the page break so that the first grouping does not start with an extra page. The query
  // is opened afresh, so the print shows the work table as it stands now.
  r.BeforePrint = [&, this](TQuickRep& Rapport) {
    s.Cpt = TCumulCompteAgee{};
    s.Ventile = s.Classe = s.Regroup = s.Balance = TColonnesAgee{};
    s.Compte.clear(), s.Categ.clear(), s.Regroupement.clear();
    groupeReg.ForceNewPage = false;
    s.Table = LireTable();
    Rapport.DataSet = s.Table.get();
  };
}

// ---- The spreadsheet file ------------------------------------------------------------------------------------------

std::string TEditionBalanceAgee::ExporterCSV() {
  std::string chemin;
  TAttente attente("AttenteExportExcel");
  attente.SetTexte("Ouverture des documents Excel");
  attente.SurTraitement = [this, &chemin](TAttente* Attente) { chemin = EcrireCSV(Attente); };
  attente.Executer();
  return chemin;
}

// Reads the table once and detects account and category changes itself, where the print relies on
// its groups. Each line has the same layout: five descriptive cells, columns 1 to 4, the delay,
// then column 5. Attente may be null, in which case no progress is shown.
std::string TEditionBalanceAgee::EcrireCSV(TAttente* Attente) {
  TQRExportCSV csv(0);
  const std::array<std::string, 5> libelles = LibellesColonnes();
  csv.AjouterLigne({"Edition des Balances Agées"});
  if (Detail)
    csv.AjouterLigne({"Date", "Journal", "Intitulé", "Règlement", "Pièce", libelles[0], libelles[1], libelles[2], libelles[3], "Délais",
                      libelles[4], ""});
  else
    csv.AjouterLigne({"Compte", "", "Intitulé", "", "Total", libelles[0], libelles[1], libelles[2], libelles[3], "", libelles[4], ""});
  auto m = [](Currency v) { return TQRExportCSV::MontantDeuxDecimales(v); };
  auto blanc = [&m](Currency v) { return v == Currency() ? std::string() : m(v); };
  TCumulCompteAgee cpt;
  TColonnesAgee classe{}, regroup{};
  std::string compte, libCompte, regroupement;
  // Closes the account held in cpt and compte, so it must be called before either is replaced by
  // the next account. It adds to the category and grouping sums the same columns as the print: the
  // redistributed ones with VentilReglt, the plain ones otherwise.
  auto finCompte = [&] {
    const TColonnesAgee ventile = VentilReglt ? VentilerReglements(cpt.Compte, cpt.ReglCptPeriode, VentilProgressive) : cpt.Compte;
    Cumuler(classe, ventile), Cumuler(regroup, ventile);
    if (Detail) {
      const TColonnesAgee& c = cpt.Compte;
      csv.AjouterLigne({"Solde par période ", "", "", "", m(Total(c)), m(c[0]), m(c[1]), m(c[2]), m(c[3]), "", m(c[4]), ""});
      if (SoldeProgressif) {
        const TColonnesAgee p = cpt.SoldeProgressif();
        csv.AjouterLigne({"Solde progressif", "", "", "", "", blanc(p[0]), blanc(p[1]), blanc(p[2]), blanc(p[3]), "", blanc(p[4]), ""});
      }
      if (VentilReglt)
        csv.AjouterLigne({"Solde avec ventil. règlt.", "", "", "", "", m(ventile[0]), m(ventile[1]), m(ventile[2]), m(ventile[3]), "",
                          m(ventile[4])});
    } else {
      // The cumulative form has no meaningful total, so its cell stays empty, as on the printed
      // line.
      const std::string total = VentilReglt && VentilProgressive == 0 ? std::string() : m(Total(ventile));
      csv.AjouterLigne({compte, "", libCompte, "", total, m(ventile[0]), m(ventile[1]), m(ventile[2]), m(ventile[3]), "", m(ventile[4])});
    }
  };
  // Takes the category from the account just closed, so it has to run after finCompte has added
  // that account and before compte changes. It clears the category sums itself; the grouping sums
  // are cleared in the reading loop.
  auto finCategorie = [&] {
    const bool client = !compte.empty() && compte[0] == 'C';
    if (RegDeb != "#")
      csv.AjouterLigne({"Total de regroupement", "", "", "", m(Total(regroup)), m(regroup[0]), m(regroup[1]), m(regroup[2]), m(regroup[3]),
                        "", m(regroup[4])});
    std::string libelle = client ? "Solde balance clients" : "Solde balance fournisseurs";
    if (VentilReglt) libelle += " ventilées";
    const bool progressive = VentilReglt && VentilProgressive == 0;
    csv.AjouterLigne({libelle, "", "", "", progressive ? std::string() : m(Total(classe)), m(classe[0]), m(classe[1]), m(classe[2]),
                      m(classe[3]), "", m(classe[4])});
    csv.AjouterLigne({""});
    classe = TColonnesAgee{};
  };
  std::unique_ptr<TKELQuery> t = LireTable();
  int rang = 0;
  if (Attente) Attente->SetPosition(0), Attente->SetValeurMax(t->RecordCount());
  for (t->First(); !t->Eof(); t->Next()) {
    if (Attente) Attente->SetPosition(++rang);
    const std::string code = Trim(ledgers::Champ(*t, "CPT_CODE"));
    const std::string reg = Trim(ledgers::Champ(*t, "CPT_REGROUP"));
    if (code != compte) {
      // An empty compte means that no account has been started yet, so the first row opens one
      // without closing anything.
      if (!compte.empty()) {
        finCompte();
        if (code.substr(0, 1) != compte.substr(0, 1)) finCategorie();
      }
      // The file keeps the figures of the last grouping of the category.
      if (reg != regroupement || code.substr(0, 1) != compte.substr(0, 1)) regroup = TColonnesAgee{};
      compte = code, regroupement = reg;
      // The account's sums restart only after finCompte has used them, and before the current row,
      // which is the new account's first, is added below.
      cpt = TCumulCompteAgee{};
      libCompte = LibelleCompte(code);
      if (GestionCollabQuib) libCompte += " - " + CabinetCompte(code);
      if (Detail) {
        csv.AjouterLigne({""});
        csv.AjouterLigne({code, libCompte});
      }
    }
    const TDateTime date = DateRang(*t);
    const int col = ColonneAnciennete(date);
    const Currency montant = cpt.AjouterRang(col, !code.empty() && code[0] == 'F', ledgers::Montant(*t, "LE_DEBIT"), ledgers::Montant(*t, "LE_CREDIT"));
    if (Detail) {
      std::vector<std::string> ligne{date == 0 ? std::string() : DateToStr(date), ledgers::Champ(*t, "JNL_CODE"), ledgers::Champ(*t, "LE_LIB"),
                                     ledgers::Champ(*t, "LE_REGL"), ledgers::Champ(*t, "LE_PIECE"), "", "", "", "", "", "", ""};
      // Finds the cell of the ageing column: columns 1 to 4 go to cells 5 to 8, and column 5 skips
      // the delay in cell 9 to reach cell 10. A row of column 3, for instance, writes its amount
      // in cell 7.
      ligne[static_cast<size_t>(col < 5 ? 4 + col : 10)] = m(montant);
      if (col == 5) ligne[9] = std::to_string(DelaiMois(date));
      csv.AjouterLigne(ligne);
    }
  }
  // The loop closes an account only when another one follows, so the last account and its category
  // are closed here. An empty table skips both and leaves just the title and the captions.
  if (!compte.empty()) finCompte(), finCategorie();
  // The file takes its name from the report title, which builds the report if it does not exist
  // yet. The same title is used for writing and for the returned path, so the two agree.
  const std::string titre = QuickRep().ReportTitle;
  if (!csv.EcrireFichier(titre)) return std::string();
  return TQRExportCSV::CheminFichier(titre);
}

}  // namespace kel
