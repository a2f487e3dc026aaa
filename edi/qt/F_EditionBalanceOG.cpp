// The management centres' balance print (see F_EditionBalanceOG.h).
#include "edi/qt/F_EditionBalanceOG.h"

#include <cmath>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "edi/tdfc/BalanceOG.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/qt/ImpressionVREQt.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// A4 portrait is 210 mm wide and the constructor sets margins of 6 on both sides, so 210 - 12 =
// 198. The last column ends there too (170 + 28); margins, columns and this value must change
// together.
constexpr double Largeur = 198;

std::string MontantOG(Currency C) { return C == Currency() ? std::string() : KELFormater::Nombre(C, ktcMonnetaire); }
// A NULL amount reads as zero, which MontantOG then prints as blank.
Currency Lu(TKELQuery& Q, const char* Champ) {
  const TField& f = Q.FieldByName(Champ);
  return f.IsNull() ? Currency() : Currency::DepuisDouble(f.AsFloat());
}

}  // namespace

// Only the layout is built here. The texts are lambdas evaluated while printing, so the rows can
// be loaded or reloaded afterwards without rebuilding the bands.
TFormEditionBalanceOG::TFormEditionBalanceOG(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionBalanceOG");
  setWindowTitle(QStringLiteral("Balance OG"));
  EnteteAuto = false;
  FRapport.Name = "QuickRepEditionBalanceOG";
  FRapport.ReportTitle = "Balance OG";
  FRapport.Page.Orientation = TQROrientation::poPortrait;
  FRapport.Page.LeftMargin = FRapport.Page.RightMargin = FRapport.Page.TopMargin = FRapport.Page.BottomMargin = 6;
  // The index advances before the test: with two rows it goes from -1 to 0, then 1, and at 2
  // Encore becomes false and the detail stops.
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FLigne;
    Encore = FLigne < static_cast<int>(FLignes.size());
  };
  // Rewinds to just before the first row. Otherwise a second run, such as a print after the
  // preview, would start past the end and find no rows.
  FRapport.BeforePrint = [this](TQuickRep&) { FLigne = -1; };
  // Outside the rows, an empty static row is returned instead of indexing the vector. The detail
  // expressions copy this lambda, which holds only the form's pointer, so they outlive the
  // constructor.
  const auto l = [this]() -> const TLigneBalanceOG& {
    static const TLigneBalanceOG vide;
    return FLigne >= 0 && FLigne < static_cast<int>(FLignes.size()) ? FLignes[static_cast<size_t>(FLigne)] : vide;
  };

  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 30;
  TQRExpr& titre = qr::Expression(entete, "QRLabelTitre", [this] { return Titre(); }, 0, 2, Largeur, taCentre, fsGras);
  titre.Font.Taille = 12;
  titre.Height = 6;
  qr::Expression(entete, "QRLabelDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0,
                 10, Largeur);
  // The detail band repeats these positions and widths by hand, so a column moved here must move
  // there too. Columns are 1 apart: the label starts at 19, is 63 wide and ends at 82, and the
  // next starts at 83.
  const struct {
    const char *Nom, *Texte;
    double Gauche, Largeur;
    TAlignementTexte Alignement;
  } colonnes[] = {{"Racine", "Racine", 0, 18, taGauche},
                  {"Intitule", "Intitulé compte", 19, 63, taGauche},
                  {"MvtDeb", "Mouvements débit", 83, 28, taDroite},
                  {"MvtCre", "Mouvements crédit", 112, 28, taDroite},
                  {"SoldeDeb", "Solde fin Exercice débiteur", 141, 28, taDroite},
                  {"SoldeCre", "Solde fin Exercice créditeur", 170, 28, taDroite}};
  for (const auto& c : colonnes)
    qr::Libelle(entete, (std::string("QRLabel") + c.Nom).c_str(), c.Texte, c.Gauche, 20, c.Largeur, c.Alignement, 7,
                fsGras);

  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  qr::Expression(detail, "QRExprRacine", [l] { return l().Racine; }, 0, 0.5, 18);
  qr::Expression(detail, "QRExprIntitule", [l] { return l().Intitule; }, 19, 0.5, 63);
  qr::Expression(detail, "QRExprMvtDeb", [l] { return MontantOG(l().MvtDebit); }, 83, 0.5, 28, taDroite);
  qr::Expression(detail, "QRExprMvtCre", [l] { return MontantOG(l().MvtCredit); }, 112, 0.5, 28, taDroite);
  qr::Expression(detail, "QRExprSoldeDeb", [l] { return MontantOG(l().SoldeDebit); }, 141, 0.5, 28, taDroite);
  qr::Expression(detail, "QRExprSoldeCre", [l] { return MontantOG(l().SoldeCredit); }, 170, 0.5, 28, taDroite);

  auto& pied = FRapport.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  pied.Height = 7;
  qr::Expression(pied, "QRLabelCabinet", [] { return RaisonSocialeCabinet(); }, 0, 2, 80);
  qr::Expression(pied, "QRLabelDate", [] {
    int h = 0, m = 0, s = 0, ms = 0;
    // The clock is read once, so date and time cannot fall on either side of midnight. floor drops
    // the time of day before the date is formatted.
    const TDateTime maintenant = Now();
    DecodeTime(maintenant, h, m, s, ms);
    return DateToStr(std::floor(maintenant)) + Format("  %.2d:%.2d", h, m);
  }, 85, 2, 60);
  AjouterNumeroPage(pied, Largeur).Top = 2;
  DefinirQuickRep(FRapport);
}

TFormEditionBalanceOG::~TFormEditionBalanceOG() = default;

std::string TFormEditionBalanceOG::Titre() const {
  return Format("%s - Informations Comptables au %s", CodeBalanceOG(PlanReferenceDossier()), DateToStr(FinExercice()));
}

void TFormEditionBalanceOG::ChargementBalanceTMP() {
  // The kel:: prefix reaches the free function that builds the table; unqualified, the name would
  // resolve to this method and recurse without end.
  kel::ChargementBalanceTMP();
  FLignes.clear();
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), "SELECT * FROM TMP_BAL_OG ORDER BY CPT_RACINE");
  for (; !q->Eof(); q->Next())
    FLignes.push_back({q->FieldByName("CPT_RACINE").AsString(), q->FieldByName("CPT_INT").AsString(),
                       Lu(*q, "CPT_MVT_DEB"), Lu(*q, "CPT_MVT_CRE"), Lu(*q, "CPT_SOLDE_DEB"), Lu(*q, "CPT_SOLDE_CRE")});
  // Must be set before the placeholder goes in: an empty table then gives one row in FLignes while
  // FVide stays true, which is what AfficherFeuille tests.
  FVide = FLignes.empty();
  // A print run by name prints one blank row rather than nothing.
  if (FVide) FLignes.push_back({"    ", "", {}, {}, {}, {}});
}

// Returns false when the load is aborted or the table is empty, and true once the preview has
// closed, whether or not anything was printed. Exceptions other than EAbort reach the caller.
bool TFormEditionBalanceOG::AfficherFeuille() {
  TAttente attente("AttenteChargementBalanceOG");
  attente.SetTitre("Chargement de la balance OG");
  attente.SetTexte("Traitement en cours...");
  attente.SurTraitement = [this](TAttente*) { ChargementBalanceTMP(); };
  try {
    attente.Executer();
  } catch (const EAbort&) {
    return false;  // the wait window has shown the failure
  }
  if (FVide) {
    KelMessageDlg::Afficher("Il n'y a aucune balance à éditer !", mtInformation, mbOKSeul);
    return false;
  }
  PrevisualiserModal();
  return true;
}

// ---- The edition made by name -------------------------------------------------------------------------------------

TIQREditionBalanceOG::TIQREditionBalanceOG(std::string Lib, bool IntegrerListe)
    : TIntegrationFicheEdition(std::move(Lib), IntegrerListe, "TIQREditionBalanceOG", "Balance OG") {}
TIQREditionBalanceOG::~TIQREditionBalanceOG() = default;

// The cast has no run-time check; it relies on Charger having created this very form type.
TQuickRep& TIQREditionBalanceOG::QuickRep() const {
  auto* edition = static_cast<TFormEditionBalanceOG*>(Edition());
  if (edition == nullptr) throw Exception("TIQREditionBalanceOG : édition non préparée !");
  return edition->Rapport();
}

// The report is a member of the form, so the returned pointer lasts only as long as the form
// handed over through Edition. Moving the unique_ptr does not move the form itself. No empty-table
// message appears on this path; the placeholder row is printed.
TQuickRep* TIQREditionBalanceOG::Charger(std::unique_ptr<TFicheBDDEdition>& Edition) {
  auto edition = std::make_unique<TFormEditionBalanceOG>();
  edition->ChargementBalanceTMP();
  TQuickRep* rapport = &edition->Rapport();
  Edition = std::move(edition);
  return rapport;
}

// What is registered is a factory: each call creates a new object with the default arguments, an
// empty Lib and IntegrerListe false.
void EnregistrerEditionBalanceOG() {
  EnregistrerClasseIntegrationQR("TIQREditionBalanceOG", [] { return std::make_unique<TIQREditionBalanceOG>(); });
}

}  // namespace kel
