// The print of the VAT control statement (see F_EditionEtatControleTVA.h).
#include "vat/qt/F_EditionEtatControleTVA.h"

#include <exception>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "reports/PiedDateHeurePage.h"
#include "reports/qt/U_KELExcel.h"
#include "ui/TAttente.h"
#include "vat/qt/EditionsPreparationTVA.h"

namespace kel {

namespace {

// Prints a VAT control statement held in FEtat as a flat list of lines of several kinds, and
// exports it as CSV. Preparer computes the statement, the report then moves one line at a time,
// and for each line the bands test its kind and decide whether to print. AfficherPrevisualisation
// keeps FEtat alive for the length of the modal preview, which is also when the export button can
// use it. FIndex and FEtat are the state that all the expressions read through Ligne().
const char* const TitreEtat = "Edition de l'état de contrôle de TVA";

// Rounds to a whole amount, then formats it without cents: 1234.56 becomes 1235. The box amounts
// use this form, while accounts and book lines use CentimesControle and keep their cents.
std::string EntierControle(Currency Montant) {
  return KELFormater::Nombre(Currency::DepuisEntier(KELFormater::Arrondi(Montant)), ktcMonnetaireSansCts);
}
std::string CentimesControle(Currency Montant) { return KELFormater::Nombre(Montant, ktcMonnetaire); }

// The height is fixed at 5 and the font is left alone unless Gras is set. The returned reference
// lets the caller adjust the label afterwards, as the title does with its size and height.
TQRLabel& LibelleControle(TQRCustomBand& Bande, const std::string& Nom, const std::string& Texte, double Gauche, double Haut,
                  double Largeur, TAlignementTexte Alignement = taGauche, bool Gras = false) {
  auto& l = Bande.Ajouter<TQRLabel>(Nom);
  l.Caption = Texte;
  l.Left = Gauche, l.Top = Haut, l.Width = Largeur, l.Height = 5;
  l.Alignment = Alignement;
  if (Gras) l.Font.Style = fsGras;
  return l;
}

// Same placement as LibelleControle, but the text comes from a function called at print time.
// Valeur is moved into the band's control and must only capture what lives as long as the report,
// here the form itself.
TQRExpr& ExpressionControle(TQRCustomBand& Bande, const std::string& Nom, std::function<std::string()> Valeur, double Gauche,
                    double Haut, double Largeur, TAlignementTexte Alignement = taGauche, bool Gras = false) {
  auto& e = Bande.Ajouter<TQRExpr>(Nom);
  e.Expression = std::move(Valeur);
  e.Left = Gauche, e.Top = Haut, e.Width = Largeur, e.Height = 5;
  e.Alignment = Alignement;
  if (Gras) e.Font.Style = fsGras;
  return e;
}

}  // namespace

TFormEditionEtatControleTVA::TFormEditionEtatControleTVA(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionEtatControleTVA");
  setWindowTitle(QString::fromUtf8(TitreEtat));
  FctCode = "RTVA";
  Construire();
  DefinirQuickRep(FRapport);
  FBoutons.HintBouton[0] = "Export au format CSV";
  // The button sits in the preview window, so it acts on the statement being shown.
  FBoutons.SurClickBouton[0] = [this] { ExporterCSV(); };
  GestionBoutonPrev = &FBoutons;
}

TFormEditionEtatControleTVA::~TFormEditionEtatControleTVA() = default;

// Gives null in three cases: no statement, before the first line (FIndex at -1) and past the last
// one. The pointer leads into FEtat, so it must not be kept across a Preparer or the reset that
// follows the preview.
const TLigneControleTVA* TFormEditionEtatControleTVA::Ligne() const {
  if (!FEtat || FIndex < 0 || static_cast<size_t>(FIndex) >= FEtat->Lignes().size()) return nullptr;
  return &FEtat->Lignes()[static_cast<size_t>(FIndex)];
}

// One line of the statement per detail: the detail band prints a chapter, and its children, each deciding for
// itself, a box, an account, the balance before the split and a book line.
void TFormEditionEtatControleTVA::Construire() {
  FRapport.Name = "QuickRepControleTVA";
  FRapport.ReportTitle = TitreEtat;
  FRapport.Page.Orientation = TQROrientation::poPortrait;
  FRapport.PrintIfEmpty = false;
  FRapport.BeforePrint = [this](TQuickRep&) { FIndex = -1; };
  // The index moves before the test, so the first call goes from -1 to 0 and no line is skipped.
  // With 3 lines the calls give 0, 1 and 2, then 3, where Ligne() is null and the print stops.
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FIndex;
    Encore = Ligne() != nullptr;
  };

  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "PageHeaderBand");
  entete.Height = 24;
  auto& titre = LibelleControle(entete, "QRLabelTitre", "Etat de contrôle de TVA", 0, 2, 190, taCentre, true);
  titre.Font.Taille = 14;
  titre.Height = 7;
  FPeriode = &LibelleControle(entete, "QRLabelPeriode", "", 0, 10, 190, taCentre, true);
  FDossier = &LibelleControle(entete, "QRLabelDossier", "", 0, 16, 190);

  auto& pied = FRapport.AjouterBande(TQRBandType::rbPageFooter, "PageFooterBand");
  pied.Height = 8;
  FCabinet = &LibelleControle(pied, "QRLabelCabinet", "", 0, 2, 80);
  PlacerDateHeurePage(pied, 90, 160);

  // Makes the filter that lets a band print only for lines of kind G. The expressions in these
  // bands use Ligne() without testing it, so a band added later needs such a filter, including its
  // null test.
  const auto genre = [this](TLigneControleTVA::TGenre G) {
    return [this, G](TQRCustomBand&, bool& Imprimer) {
      const TLigneControleTVA* l = Ligne();
      Imprimer = l && l->Genre == G;
    };
  };

  // This band is the parent of all the others. It is passed over for lines that are not chapters,
  // yet its children still take their turn, in the order in which they are added below.
  auto& chapitre = FRapport.AjouterBande(TQRBandType::rbDetail, "QRGroupChapitre");
  chapitre.Height = 11;
  chapitre.BeforePrint = genre(TLigneControleTVA::Chapitre);
  auto& titreChapitre = ExpressionControle(chapitre, "QRLabelChapitre", [this] { return Ligne()->Texte; }, 0, 4, 95, taGauche, true);
  titreChapitre.Font.Taille = 11;
  LibelleControle(chapitre, "QRLabelTotalADeclarer", "Total à déclarer (arrondi)", 98, 5, 42, taDroite, true);
  LibelleControle(chapitre, "QRLabelDejaDeclare", "Déjà déclaré", 146, 5, 22, taDroite, true);

  auto& boite = FRapport.AjouterEnfant(chapitre, "QRGroupNumeration");
  boite.Height = 7;
  boite.BeforePrint = genre(TLigneControleTVA::Rubrique);
  auto& fondBoite = boite.Ajouter<TQRShape>("QRShapeNumeration");
  fondBoite.Left = 0, fondBoite.Top = 0.5, fondBoite.Width = 190, fondBoite.Height = 6;
  fondBoite.BrushColor = clSilver, fondBoite.BrushStyle = bsSolid, fondBoite.PenColor = clSilver;
  auto& libBoite = ExpressionControle(boite, "QRLabelRubrique", [this] { return Ligne()->Texte; }, 1, 1, 96);
  libBoite.Font.Style = fsGras;
  // The box reads as a subtraction: total, minus already declared, equals remainder. Each amount
  // is taken from the line and rounded on its own; the remainder is not worked out again here.
  ExpressionControle(boite, "QRLabelTotalRubrique", [this] { return EntierControle(Ligne()->Total); }, 110, 1, 30, taDroite, true);
  LibelleControle(boite, "QRLabelMoins", "-", 142, 1, 3, taCentre, true);
  ExpressionControle(boite, "QRLabelDeclare", [this] { return EntierControle(Ligne()->Declare); }, 146, 1, 22, taDroite, true);
  LibelleControle(boite, "QRLabelEgal", "=", 170, 1, 3, taCentre, true);
  ExpressionControle(boite, "QRLabelReste", [this] { return EntierControle(Ligne()->Reste); }, 174, 1, 16, taDroite, true);

  auto& compte = FRapport.AjouterEnfant(chapitre, "QRGroupCompte");
  compte.Height = 6;
  // The look of the account line is set at each print because the same band serves both layouts.
  // Both outcomes are assigned every time, so nothing stays over from an earlier print with the
  // other value of FDetail. FCadreCompte and FTotalCompte are assigned just below, before any
  // print can run this closure.
  compte.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    const TLigneControleTVA* l = Ligne();
    Imprimer = l && l->Genre == TLigneControleTVA::Compte;
    // With the detail the account heads its lines: framed, shaded, its total in bold.
    FCadreCompte->Enabled = FDetail;
    FTotalCompte->Font.Style = FDetail ? fsGras : 0;
  };
  FCadreCompte = &compte.Ajouter<TQRShape>("QRShapeCompte");
  FCadreCompte->Left = 4, FCadreCompte->Top = 0.5, FCadreCompte->Width = 186, FCadreCompte->Height = 5;
  FCadreCompte->BrushColor = TColor(0xEEEEEE), FCadreCompte->BrushStyle = bsSolid;
  ExpressionControle(compte, "QRDBTextCompte", [this] { return Ligne()->Texte; }, 5, 0.5, 25);
  ExpressionControle(compte, "QRLabelLibCompte", [this] { return Ligne()->Libelle; }, 31, 0.5, 75);
  FTotalCompte = &ExpressionControle(compte, "QRLabelTotalCompte", [this] { return CentimesControle(Ligne()->Total); }, 110, 0.5, 30,
                             taDroite);

  // Added before the detail band so that the balance prints above the book line. A line marked
  // Coupure therefore takes two printed rows: "Solde avant" here, then the book line itself with
  // "Solde après" beside it.
  auto& avant = FRapport.AjouterEnfant(chapitre, "QRChildSoldeAvant");
  avant.Height = 5;
  avant.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    const TLigneControleTVA* l = Ligne();
    Imprimer = l && l->Genre == TLigneControleTVA::Detail && l->Coupure;
  };
  LibelleControle(avant, "QRLabelSoldeAvant", "Solde avant", 122, 0, 22, taGauche, true);
  ExpressionControle(avant, "QRLabelMtSoldeAvant", [this] { return CentimesControle(Ligne()->SoldeAvant); }, 146, 0, 22, taDroite, true);

  auto& detail = FRapport.AjouterEnfant(chapitre, "QRBandDetail");
  detail.Height = 5;
  detail.BeforePrint = genre(TLigneControleTVA::Detail);
  ExpressionControle(detail, "QRDBTextJournal", [this] { return Ligne()->Journal; }, 6, 0, 12);
  // A date of 0 is shown as blank, since DateToStr would turn it into the calendar's base day.
  ExpressionControle(detail, "QRDBTextDate", [this] { return Ligne()->Date == 0 ? std::string() : DateToStr(Ligne()->Date); }, 19,
             0, 20);
  ExpressionControle(detail, "QRDBTextPiece", [this] { return Ligne()->Piece; }, 40, 0, 20);
  ExpressionControle(detail, "QRDBTextLibelle", [this] { return Ligne()->Libelle; }, 61, 0, 60);
  ExpressionControle(detail, "QRLabelSoldeApres", [this] { return Ligne()->Coupure ? std::string("Solde après") : std::string(); },
             122, 0, 22, taGauche, true);
  // The balance after the split is shown on Coupure lines alone; on others the space stays empty
  // and only the amount prints.
  ExpressionControle(detail, "QRLabelMtSoldeApres",
             [this] { return Ligne()->Coupure ? CentimesControle(Ligne()->SoldeApres) : std::string(); }, 146, 0, 22, taDroite,
             true);
  ExpressionControle(detail, "QRDBTextMontant", [this] { return CentimesControle(Ligne()->Montant); }, 170, 0, 20, taDroite);
}

// FEtat must be built first, as the period caption is read from it. FDetail is fixed into the
// statement at this point and read again by the account band at print time, so it should be set
// before this call and left unchanged until the print is over. If the computation throws, the
// previous statement stays in place, because the assignment comes after the construction.
size_t TFormEditionEtatControleTVA::Preparer(int32_t Mois, int32_t Annee) {
  FEtat = std::make_unique<TEtatControleTVA>(Mois, Annee, FDetail);
  FIndex = -1;
  FPeriode->Caption = FEtat->MoisAnnee();
  LibellesDossierEditionTVA(*FDossier, *FCabinet);
  return FEtat->Lignes().size();
}

// With no line to show it returns without a window or a message. Otherwise PrevisualiserModal
// holds control until the preview closes, and the statement is released only after that, since the
// bands and the export read it meanwhile.
void TFormEditionEtatControleTVA::AfficherPrevisualisation(int32_t Mois, int32_t Annee) {
  if (Preparer(Mois, Annee) == 0) return;
  PrevisualiserModal();
  // The earlier returns' lines live only while the statement is shown.
  FEtat.reset();
}

// Gives false when no statement is loaded, when the connection to the spreadsheet fails, or when
// the statement's own export reports false. The statement is tested first, so no connection is
// attempted without one.
bool TFormEditionEtatControleTVA::ExporterCSV() {
  if (!FEtat || !KELExcel::ExcelLancerConnexion(std::string())) return false;
  // Written under the wait window, its progress one step per detail row, the file is handed to the spreadsheet
  // application.
  bool ecrit = false;
  TAttente attente;
  attente.SetTitre("Patientez");
  attente.SetTexte("Ouverture des documents Excel");
  attente.SetValeurMax(FEtat->NombreRangs());
  // An exception raised by the export is stored here instead of passing through the wait window
  // that runs the callback. It is thrown again once Executer has returned, so the caller still
  // receives the original error.
  std::exception_ptr echec;
  attente.SurTraitement = [this, &ecrit, &echec](TAttente* A) {
    try {
      // The export reports its position through this callback, on the scale set by NombreRangs
      // above. The callback uses ecrit and echec by reference, which holds because Executer
      // finishes before these locals go away.
      ecrit = FEtat->ExporterCSV([A](int Position) { A->SetPosition(Position); });
    } catch (...) {
      echec = std::current_exception();
    }
  };
  attente.Executer();
  if (echec) std::rethrow_exception(echec);
  return ecrit;
}

}  // namespace kel
