// The justification print of the securities' extra-accounting values (see F_EditionJustificatifVMP.h).
#include "yearend/holdings/qt/F_EditionJustificatifVMP.h"

#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"

namespace kel {

namespace {

// Lays out the portrait justification of the securities' extra-accounting values and feeds it from
// rows held in memory. The constructor builds the bands once, with lambdas that read the current
// row, the regime and the totals only when the report prints. InsererLigne must therefore have
// filled the rows before LancerEdition, which sets the regime and totals and opens the preview.
// FLigne is the shared cursor: the report's data event moves it, and the band expressions read the
// row it points to.
constexpr double LargeurPage = 190;

std::string Montant(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }

}  // namespace

TFormEditionJustificatifVMP::TFormEditionJustificatifVMP(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionJustificatifVMP");
  setWindowTitle(QStringLiteral("Justification des VMP"));
  FctCode = "RVMP";
  EnteteAuto = false;
  FRapport.Name = "QuickRepJustificatifVMP";
  FRapport.Page.Orientation = TQROrientation::poPortrait;
  // The cursor moves before the test, so starting from -1 the first call lands on row 0. Encore
  // turns false once the cursor passes the last row.
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FLigne;
    Encore = FLigne < static_cast<int>(FLignes.size());
  };
  // Runs at each start of the report, so that a second pass begins again at the first row with
  // current totals.
  FRapport.BeforePrint = [this](TQuickRep&) {
    FLigne = -1;
    Preparer();
  };
  // The cursor sits outside the rows before the first data event and after the last one;
  // expressions that may be evaluated then must test this first.
  const auto valide = [this] { return FLigne >= 0 && FLigne < static_cast<int>(FLignes.size()); };
  // Does no bounds check, so it may only be called while the cursor is on a row.
  const auto l = [this]() -> const TLigneJustificatifVMP& { return FLignes[static_cast<size_t>(FLigne)]; };
  // The security's first code shows the difference and the latent values.
  const auto premier = [this, valide] {
    // Row 0 is settled before the previous row is looked at, which keeps the index from going to
    // -1. A change of category marks the next security, so the rows of one security must follow
    // one another.
    return valide() && (FLigne == 0 || FLignes[static_cast<size_t>(FLigne - 1)].Categ != FLignes[static_cast<size_t>(FLigne)].Categ);
  };

  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 34;
  qr::Expression(entete, "QRLabelCabinet", [] { return RaisonSocialeCabinet(); }, 0, 0, 100);
  qr::Expression(entete, "QRLabelDossier", [] { return RepertoireDossierEnCours() + " - " + NomDossier(); }, 0, 5, 120);
  TQRLabel& titre = qr::Libelle(entete, "QRLabelTitre", "Edition des extra comptables VMP", 0, 10, LargeurPage, taCentre, 12, fsGras);
  titre.Height = 6;
  qr::Expression(entete, "QRLabelPeriode", [] { return LibellePeriodeTraitement(); }, 0, 17, LargeurPage, taCentre);
  // Positions and widths are matched by hand in the bands below: the amount under "Montant" also
  // sits at 143 with width 16. A column moved here must be moved there too.
  const struct {
    const char *Nom, *Texte;
    double Gauche, Largeur;
    TAlignementTexte Alignement;
  } colonnes[] = {{"Categ", "Catégorie", 0, 22, taGauche},         {"Lib", "Libellé", 23, 35, taGauche},
                  {"Cpt", "N° Compte", 59, 18, taGauche},          {"DotRep", "Dotation/Reprise", 78, 20, taDroite},
                  {"Code", "Code Extra Cpt", 99, 14, taGauche},    {"LibCode", "Libellé", 114, 28, taGauche},
                  {"Montant", "Montant", 143, 16, taDroite},       {"Dif", "Différence", 160, 16, taDroite}};
  for (const auto& c : colonnes)
    qr::Libelle(entete, (std::string("QRLabel") + c.Nom).c_str(), c.Texte, c.Gauche, 25, c.Largeur, c.Alignement, 7, fsGras);
  // The latent values print under the security's first code, each under its heading.
  qr::Libelle(entete, "QRLabelN", "+/- value latente N", 114, 29, 45, taDroite, 7, fsGras);
  qr::Libelle(entete, "QRLabelN1", "+/- value latente N-1", 160, 29, 30, taDroite, 7, fsGras);

  auto& titreVmp = FRapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCategorie");
  titreVmp.Height = 5;
  // A new value opens a new group and prints the security's heading; the empty text covers the
  // moments without a row.
  titreVmp.Expression = [l, valide] { return valide() ? l().Categ : std::string(); };
  qr::Expression(titreVmp, "QRExprCateg", [l] { return l().Categ; }, 0, 0.5, 22, taGauche, fsGras);
  qr::Expression(titreVmp, "QRExprLib", [l] { return l().Lib; }, 23, 0.5, 35);
  qr::Expression(titreVmp, "QRExprCpt", [l] { return l().Cpt; }, 59, 0.5, 18);
  qr::Expression(titreVmp, "QRExprDotRep", [l] { return Montant(l().DotRep); }, 78, 0.5, 20, taDroite);

  auto& code = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandCode");
  code.Height = 5;
  qr::Expression(code, "QRExprCode", [l] { return l().Code; }, 99, 0.5, 14);
  // The regime is read at print time, since it is not yet known when the constructor runs.
  qr::Expression(code, "QRExprLibCode", [this, l] { return LibelleExtraComptableVMP(l().Code, FRegimeRN); }, 114, 0.5, 28);
  qr::Expression(code, "QRExprMontant", [l] { return Montant(l().Montant); }, 143, 0.5, 16, taDroite);
  // The difference belongs to the security and not to the code, so the following codes leave the
  // column blank.
  qr::Expression(code, "QRExprDif", [l, premier] { return premier() ? Montant(l().Dif) : std::string(); }, 160, 0.5, 16, taDroite);
  auto& latentes = FRapport.AjouterEnfant(code, "QRChildLatentes");
  latentes.Height = 5;
  // Refuses the whole child band on the other codes, so they take no empty space.
  latentes.BeforePrint = [premier](TQRCustomBand&, bool& Imprimer) { Imprimer = premier(); };
  qr::Expression(latentes, "QRExprPlusValueN", [l] { return Montant(l().PlusValueN); }, 114, 0.5, 45, taDroite);
  qr::Expression(latentes, "QRExprPlusValueN1", [l] { return Montant(l().PlusValueN1); }, 160, 0.5, 30, taDroite);

  auto& resume = FRapport.AjouterBande(TQRBandType::rbSummary, "QRBandTotalisation");
  resume.Height = 30;
  qr::Libelle(resume, "QRLabelTotalisation", "Totalisation", 0, 2, 60, taGauche, 9, fsGras);
  // The totals do not exist yet at construction, so four slots are created in advance and look up
  // their entry when printing. A slot beyond the end of FTotaux prints as blank.
  for (size_t i = 0; i < 4; ++i) {
    // The slots stand at 8, 13, 18 and 23, inside the band's height of 30.
    const double haut = 8 + 5 * static_cast<double>(i);
    qr::Expression(resume, Format("QRExprTotalLib%d", static_cast<int>(i)).c_str(),
                   [this, i] {
                     return i < FTotaux.size() ? FTotaux[i].first + " - " + LibelleExtraComptableVMP(FTotaux[i].first, FRegimeRN)
                                               : std::string();
                   },
                   0, haut, 100);
    qr::Expression(resume, Format("QRExprTotal%d", static_cast<int>(i)).c_str(),
                   [this, i] { return i < FTotaux.size() ? Montant(FTotaux[i].second) : std::string(); }, 143, haut, 16, taDroite);
  }
  auto& pied = FRapport.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  pied.Height = 7;
  AjouterNumeroPage(pied, LargeurPage).Top = 2;
  DefinirQuickRep(FRapport);
}

TFormEditionJustificatifVMP::~TFormEditionJustificatifVMP() = default;

// Converts the row on arrival and appends it; nothing here clears the list, so a second print
// shows earlier rows as well.
void TFormEditionJustificatifVMP::InsererLigne(const TLigneJustifVMP& Ligne) { FLignes.push_back(LigneJustificatifVMP(Ligne)); }

void TFormEditionJustificatifVMP::Preparer() {
  // The regime must be set first, because the totals on the next line depend on it. Both members
  // are replaced, not added to, so repeated calls are harmless.
  FRegimeRN = RegimeFiscalDossier() == "RN";
  FTotaux = TotalisationJustificatifVMP(FLignes, FRegimeRN);
}

bool TFormEditionJustificatifVMP::LancerEdition() {
  // Tested before the preparation, so an empty list opens no preview.
  if (FLignes.empty()) {
    KelMessageDlg::Afficher("Aucun enregistrement à afficher", mtError, mbOKSeul);
    return false;
  }
  Preparer();
  PrevisualiserModal();
  return true;
}

}  // namespace kel
