// The print of the balance control (see F_EditionControlRecupWeb.h).
#include "dossier/web/qt/F_EditionControlRecupWeb.h"

#include <functional>
#include <string>

#include "data/memtable/MemTable.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"

namespace kel {

namespace {

// Columns of a line, in millimetres from the left margin (the page is 190 mm wide inside its margins).
constexpr double GaucheCompte = 0, LargeurCompte = 25;
// The columns join edge to edge: 0 + 25 = 25, 25 + 75 = 100, then three amounts of 30 starting at
// 100, 130 and 160 and ending at 190, which is LargeurPage. Widening one column means moving the
// left edges after it and keeping that sum.
constexpr double GaucheIntitule = 25, LargeurIntitule = 75;
constexpr double GaucheSolde = 100, GaucheSoldeI = 130, GaucheEcart = 160, LargeurMontant = 30;
constexpr double LargeurPage = 190;

std::string TexteMontant(Currency Valeur) { return KELFormater::Nombre(Valeur, ktcMonnetaire); }

// The running sum itself is rounded, so a residue below the amount decimals is dropped at each
// line instead of building up over a long table.
Currency Somme(Currency A, Currency B) { return KELFormater::ArrondiMonnetaire(A + B); }

using qr::Expression;
using qr::Libelle;

TQRShape& Trait(TQRCustomBand& Bande, const char* Nom, double Haut) {
  auto& t = Bande.Ajouter<TQRShape>(Nom);
  t.Shape = TQRShapeType::qrsHorLine;
  t.Left = 0;
  t.Top = Haut;
  t.Width = LargeurPage;
  t.Height = 0.5;
  return t;
}

}  // namespace

TFormEditionControlRecupWeb::TFormEditionControlRecupWeb(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionControlRecupWeb");
  setWindowTitle(QStringLiteral("Contrôle de l'intégration iVolta"));
  FctCode = "TDOS";
  // The header is the edition's own (title, dossier line, date and time), not the base's three frames.
  EnteteAuto = false;
  // CreerRapport fills FRapport, which is null until then, so it has to come before
  // DefinirQuickRep dereferences it.
  CreerRapport();
  DefinirQuickRep(*FRapport);
  ApresCreation();
}

TFormEditionControlRecupWeb::~TFormEditionControlRecupWeb() = default;

// The same table is kept twice: the report walks the rows of DataSet while the cells and the sums
// read FTable. The two must stay equal, or the amounts would come from a table that the report is
// not moving. The caller keeps the table alive for as long as the report may be laid out.
void TFormEditionControlRecupWeb::SetKbmMemTableCtrl(TMemTable* Table) {
  FTable = Table;
  FRapport->DataSet = Table;
}

// Reads the row the table stands on at the moment of the call; without a table it gives a default
// Currency instead of failing.
Currency TFormEditionControlRecupWeb::Montant(const char* Champ) const {
  return FTable ? FTable->FieldByName(Champ).AsCurrency() : Currency();
}

// Runs once per printed account, while its row is still current. SOLDE and SOLDE_I are each added
// twice, for the column totals and for the masses block: balances of 100.00 then -40.00 bring both
// Solde and SoldeLocal to 60.00.
void TFormEditionControlRecupWeb::AjouterLigne() {
  TTotaux& t = FTotaux;
  t.Solde = Somme(t.Solde, Montant("SOLDE"));
  t.SoldeI = Somme(t.SoldeI, Montant("SOLDE_I"));
  t.Ecart = Somme(t.Ecart, Montant("ECART_SOLDE"));
  t.DebitLocal = Somme(t.DebitLocal, Montant("SOMME_DEBIT"));
  t.CreditLocal = Somme(t.CreditLocal, Montant("SOMME_CREDIT"));
  t.SoldeLocal = Somme(t.SoldeLocal, Montant("SOLDE"));
  t.DebitWeb = Somme(t.DebitWeb, Montant("SOMME_DEBIT_I"));
  t.CreditWeb = Somme(t.CreditWeb, Montant("SOMME_CREDIT_I"));
  t.SoldeWeb = Somme(t.SoldeWeb, Montant("SOLDE_I"));
}

// Lays out the bands once, before any table is set. The cells are functions evaluated while the
// report prints, so a table handed over later, or totals that have changed since, are picked up
// without building the report again.
void TFormEditionControlRecupWeb::CreerRapport() {
  TQuickRep& r = qr::NouveauRapport(FRapport, "QuickRepControleRecupWeb", TQROrientation::poPortrait,
                                     "Contrôle de l'intégration i-Praxova");

  // ---- Page header: the edition date and time framed on the right, the title, the dossier, the columns.
  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 37;
  auto& cadre = entete.Ajouter<TQRShape>("QRShapeDate");
  // The frame covers 160 to 190 mm, flush with the right edge; the date and the time are 28 mm
  // wide from 161, which leaves 1 mm inside the frame on both sides.
  cadre.Left = LargeurPage - 30;
  cadre.Width = 30;
  cadre.Height = 8.7;
  qr::DonneeSysteme(entete, "QRSysDataDate", TQRSysDataType::qrsDate, LargeurPage - 29, 0.6, 28, taCentre);
  qr::DonneeSysteme(entete, "QRSysDataHeure", TQRSysDataType::qrsTime, LargeurPage - 29, 4.4, 28, taCentre);
  Libelle(entete, "QRLabelTitre", r.ReportTitle, 0, 11, LargeurPage, taCentre, 14, fsGras).Height = 7;
  // Created empty and kept by reference, because its text is set again at each layout by
  // BeforePrint.
  TQRLabel& dossier = Libelle(entete, "QRLabelDossier", "", 0, 19, LargeurPage, taCentre, 9, fsGras);
  Libelle(entete, "QRLabelKELCompta", "KEL Compta", GaucheSolde, 25, LargeurMontant, taDroite, 8, fsGras);
  Libelle(entete, "QRLabelIVolta", "i-Volta", GaucheSoldeI, 25, LargeurMontant, taDroite, 8, fsGras);
  Libelle(entete, "QRLabelCompte", "Compte", GaucheCompte, 30, LargeurCompte, taGauche, 8, fsGras);
  Libelle(entete, "QRLabelIntitule", "Intitulé", GaucheIntitule, 30, LargeurIntitule, taGauche, 8, fsGras);
  Libelle(entete, "QRLabelSolde", "Solde", GaucheSolde, 30, LargeurMontant, taDroite, 8, fsGras);
  Libelle(entete, "QRLabelSoldeI", "Solde", GaucheSoldeI, 30, LargeurMontant, taDroite, 8, fsGras);
  Libelle(entete, "QRLabelEcart", "Ecart", GaucheEcart, 30, LargeurMontant, taDroite, 8, fsGras);
  Trait(entete, "QRShapeEntete", 35);

  // ---- One line per account of the table.
  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  // Gives back a function that reads the field of the current row when the cell is printed. It
  // keeps only the pointer to the field name, so the name must be a literal or otherwise outlive
  // the report.
  const auto texte = [this](const char* Champ) {
    return [this, Champ] { return FTable ? FTable->FieldByName(Champ).AsString() : std::string(); };
  };
  const auto montant = [this](const char* Champ) { return [this, Champ] { return TexteMontant(Montant(Champ)); }; };
  Expression(detail, "QRDBTextCompte", texte("CPT_CODE"), GaucheCompte, 0.5, LargeurCompte, taGauche);
  Expression(detail, "QRDBTextIntitule", texte("CPT_LIB"), GaucheIntitule, 0.5, LargeurIntitule, taGauche);
  Expression(detail, "QRDBTextSolde", montant("SOLDE"), GaucheSolde, 0.5, LargeurMontant, taDroite);
  Expression(detail, "QRDBTextSoldeI", montant("SOLDE_I"), GaucheSoldeI, 0.5, LargeurMontant, taDroite);
  Expression(detail, "QRDBTextEcart", montant("ECART_SOLDE"), GaucheEcart, 0.5, LargeurMontant, taDroite);
  // A band that was not printed adds nothing, so the totals match the lines that are on the paper.
  detail.AfterPrint = [this](TQRCustomBand&, bool Imprimee) {
    if (Imprimee) AjouterLigne();
  };

  // ---- Totals: the three columns, then the masses of both sides and their differences.
  auto& totaux = r.AjouterBande(TQRBandType::rbSummary, "QRBandTotaux");
  totaux.Height = 32;
  Trait(totaux, "QRShapeTotaux", 0.5);
  Libelle(totaux, "QRLabelTotaux", "Totaux ", GaucheIntitule, 1.5, LargeurIntitule, taDroite, 8, fsGras);
  Expression(totaux, "QRExprTotalSolde", [this] { return TexteMontant(FTotaux.Solde); }, GaucheSolde, 1.5,
             LargeurMontant, taDroite, fsGras);
  Expression(totaux, "QRExprTotalSoldeI", [this] { return TexteMontant(FTotaux.SoldeI); }, GaucheSoldeI, 1.5,
             LargeurMontant, taDroite, fsGras);
  Expression(totaux, "QRExprTotalEcart", [this] { return TexteMontant(FTotaux.Ecart); }, GaucheEcart, 1.5,
             LargeurMontant, taDroite, fsGras);
  Libelle(totaux, "QRLabelMassesKELCompta", "KEL Compta", GaucheSolde, 10, LargeurMontant, taDroite, 8, fsGras);
  Libelle(totaux, "QRLabelMassesIVolta", "i-Volta", GaucheSoldeI, 10, LargeurMontant, taDroite, 8, fsGras);
  Libelle(totaux, "QRLabelMassesEcarts", "Ecarts", GaucheEcart, 10, LargeurMontant, taDroite, 8, fsGras);
  // One entry per line of the masses block, with pointers to the two members of TTotaux it
  // compares. A further line needs only a further entry, and enough height in the band.
  const struct {
    const char* Nom;
    const char* Texte;
    Currency TTotaux::*Local;
    Currency TTotaux::*Web;
  } masses[] = {{"Debit", "Total débit", &TTotaux::DebitLocal, &TTotaux::DebitWeb},
                {"Credit", "Total crédit", &TTotaux::CreditLocal, &TTotaux::CreditWeb},
                {"Solde", "Solde", &TTotaux::SoldeLocal, &TTotaux::SoldeWeb}};
  double haut = 15;
  for (const auto& m : masses) {
    // Copied out of the array because the functions below outlive it: they run at print time, long
    // after this method has returned.
    const auto local = m.Local;
    const auto web = m.Web;
    // The suffix keeps the names of the three passes apart, for instance QRLabelMasseDebit and
    // QRLabelMasseCredit.
    Libelle(totaux, "QRLabelMasse", m.Texte, GaucheIntitule, haut, LargeurIntitule, taDroite, 8, fsGras).Name +=
        m.Nom;
    Expression(totaux, "QRExprMasseLocal", [this, local] { return TexteMontant(FTotaux.*local); }, GaucheSolde, haut,
               LargeurMontant, taDroite)
        .Name += m.Nom;
    Expression(totaux, "QRExprMasseWeb", [this, web] { return TexteMontant(FTotaux.*web); }, GaucheSoldeI, haut,
               LargeurMontant, taDroite)
        .Name += m.Nom;
    // The difference of the totals is recomputed from both totals, local less web.
    Expression(totaux, "QRExprMasseEcart",
               [this, local, web] { return TexteMontant(KELFormater::ArrondiMonnetaire(FTotaux.*local - FTotaux.*web)); },
               GaucheEcart, haut, LargeurMontant, taDroite)
        .Name += m.Nom;
    // The lines fall at 15, 20 and 25 mm, within the 32 mm of the band.
    haut += 5;
  }

  // ---- Page footer: the firm, the date and the time, the page number.
  auto& pied = r.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  pied.Height = 6;
  Trait(pied, "QRShapePied", 0.3);
  TQRLabel& cabinet = Libelle(pied, "QRLabelNomCabinet", "", 0, 1, 80);
  qr::DonneeSysteme(pied, "QRSysDataDatePied", TQRSysDataType::qrsDate, 80, 1, 20, taDroite);
  qr::DonneeSysteme(pied, "QRSysDataHeurePied", TQRSysDataType::qrsTime, 101, 1, 20, taGauche);
  AjouterNumeroPage(pied, LargeurPage);

  // Each layout starts from the first row with every total at 0; the dossier and the firm as they are now.
  r.BeforePrint = [this, &dossier, &cabinet](TQuickRep&) {
    // Printed lines add to FTotaux, so without this reset a preview followed by a print would show
    // a total of 100.00 as 200.00.
    FTotaux = TTotaux{};
    if (FTable && FTable->Active()) FTable->First();
    try {
      dossier.Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
      cabinet.Caption = ContexteEdition().RaisonSocialeCabinet();
    } catch (const std::exception&) {
      // Without an open dossier the two lines stay empty.
      dossier.Caption.clear();
      // Both captions are cleared together, since the exception may come after the dossier's
      // caption was already set.
      cabinet.Caption.clear();
    }
  };
}

}  // namespace kel
