// The coherence control prints and their registered editions (see F_EditionControleBalance.h).
#include "revision/dashboard/qt/F_EditionControleBalance.h"

#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/log/U_KELException.h"
#include "reports/qt/ImpressionVREQt.h"
#include "revision/controls/ControleBalance.h"
#include "reports/U_MoteurImpression.h"
#include "revision/qt/BandesRevision.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// Lays out the coherence control report and runs it from two places: the handler given to the
// control window, and the registered edition that launches the controls itself. The layout is
// built once, in the form's constructor, with expressions that read the current rule through
// Ligne() at print time, so the data can be loaded afterwards. In both uses the order is the same:
// the account detail is prepared when the detailed print is wanted, then Charger reads the rules,
// and nothing prints if it returns false. FIndex, the current rule, and the visa counters are
// shared by the bands.
TQRExpr& ExprCtrl(TQRCustomBand& Bande, const std::string& Nom, double Gauche, double Haut, double Largeur,
                  TAlignementTexte Alignement = taGauche) {
  auto& l = Bande.Ajouter<TQRExpr>(Nom);
  l.Left = Gauche, l.Top = Haut, l.Width = Largeur, l.Height = 4;
  l.Alignment = Alignement;
  l.Font.Taille = 8;
  return l;
}

// The sub-detail band compares this text with "0,00" to decide whether an account prints, so
// changing the format here also changes which lines appear.
std::string MontantCtrl(double V) { return KELFormater::Nombre(Currency::DepuisDouble(V), ktcMonnetaire); }

}  // namespace

TFormEditionControleBalance::TFormEditionControleBalance(bool Detail, QWidget* Parent) : TFicheBDDEdition(Parent), FDetail(Detail) {
  setObjectName(Detail ? "FormEditionControleBalanceDetail" : "FormEditionControleBalance");
  FctCode = "RCTH";
  Construire();
  DefinirQuickRep(QuickRepControle);
}

TFormEditionControleBalance::~TFormEditionControleBalance() = default;

// Outside the list, as with the -1 that Charger sets, an empty rule is returned, so expressions
// can be evaluated before the first record. The reference is good only until the next Charger,
// which replaces the vector.
const TLigneEditionControleBalance& TFormEditionControleBalance::Ligne() const {
  static const TLigneEditionControleBalance vide;
  if (FIndex < 0 || static_cast<size_t>(FIndex) >= FLignes.size()) return vide;
  return FLignes[static_cast<size_t>(FIndex)];
}

bool TFormEditionControleBalance::Charger() {
  FLignes = LireEditionControleBalance(FDetail);
  FIndex = -1;
  return !FLignes.empty();
}

void TFormEditionControleBalance::Construire() {
  TQuickRep& r = QuickRepControle;
  const std::string titre = FDetail ? "Edition détaillée des contrôles de la balance" : "Edition des contrôles de la balance";
  // The labels are still null at this point and are assigned further down; the count is a callback
  // because FLignes is filled only after construction.
  PreparerRapportLignesRevision(r, "QuickRepControle", titre, FIndex, FDossier, FCabinet, [this] { return FLignes.size(); },
                                [this] {
                                  // The detail band only adds to these counters, so a second run
                                  // of the same report, without this reset, would carry on from
                                  // the first one's totals.
                                  FNombreVisas = FNombreTotalVisas = 0;
                                  FPeriode->Caption = PeriodeEditionControle();
                                  // The two balance titles exist only in the detailed layout; in
                                  // the plain one their pointers stay null.
                                  if (FDetail)
                                    FTitreN->Caption = TitreSoldeNControle(), FTitreN1->Caption = TitreSoldeN1Controle();
                                });

  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "PageHeaderBand");
  entete.Height = 30;
  LibelleRevision(entete, "QRLabelTitre", 0, 2, 190, 14, taCentre, true).Caption = titre;
  FPeriode = &LibelleRevision(entete, "QRLabelDate", 0, 10, 190, 10, taCentre);
  FDossier = &LibelleRevision(entete, "QRLabelDossier", 0, 16, 190, 10);
  if (FDetail) {
    LibelleRevision(entete, "QRLabelTitreCompte", 0, 24, 22, 8, taGauche, true).Caption = "N° Compte";
    LibelleRevision(entete, "QRLabelTitreIntitule", 23, 24, 45, 8, taGauche, true).Caption = "Intitulé";
    FTitreN = &LibelleRevision(entete, "QRLabelTitreN", 69, 24, 25, 8, taDroite, true);
    FTitreN1 = &LibelleRevision(entete, "QRLabelTitreN1", 95, 24, 25, 8, taDroite, true);
    LibelleRevision(entete, "QRLabelTitreEcart", 121, 24, 22, 8, taDroite, true).Caption = "Ecart";
    LibelleRevision(entete, "QRLabelTitrePourcent", 144, 24, 12, 8, taDroite, true).Caption = "%";
    LibelleRevision(entete, "QRLabelTitreMessage", 157, 24, 20, 8, taGauche, true).Caption = "Message";
  } else {
    LibelleRevision(entete, "QRLabelTitreMessage", 0, 24, 170, 8, taGauche, true).Caption = "Message";
  }
  LibelleRevision(entete, "QRLabelTitreVisa", 178, 24, 12, 8, taCentre, true).Caption = "Visa";

  FCabinet = &PiedPageRevision(r, "QRLabelCabinet");

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "DetailBand");
  detail.Height = 5;
  auto& texte = ExprCtrl(detail, "QRMemoMessage", 0, 0.5, 170);
  texte.WordWrap = texte.AutoStretch = true;
  texte.Expression = [this] { return Ligne().Libelle; };
  ExprCtrl(detail, "QRLabelVisa", 178, 0.5, 12, taCentre).Expression = [this] { return std::string(Ligne().Visa ? "X" : ""); };
  detail.BeforePrint = [this, &texte](TQRCustomBand&, bool&) {
    // The same printable serves every rule, so the colour is set both ways; otherwise the rules
    // after a blocking one would stay red.
    texte.Font.Couleur = Ligne().Bloque ? clRed : clWindowText;
    ++FNombreTotalVisas;
    if (Ligne().Visa) ++FNombreVisas;
  };

  auto& note = r.AjouterEnfant(detail, "ChildBandNote");
  note.Height = 5;
  auto& separateur = note.Ajouter<TQRShape>("QRShapeVisa");
  separateur.Shape = TQRShapeType::qrsVertLine;
  separateur.Left = 177, separateur.Top = 0, separateur.Width = 0.5;
  LibelleRevision(note, "QRLabelNote", 0, 0.5, 30, 8, taGauche, true).Caption = "Note du contrôle ";
  auto& memo = ExprCtrl(note, "QRMemoNote", 31, 0.5, 145);
  memo.WordWrap = memo.AutoStretch = true;
  memo.Expression = [this] { return Ligne().Note; };
  note.BeforePrint = [this, &separateur](TQRCustomBand&, bool& Imprimer) {
    // The flag decides whether the band prints, not the text, so a flagged rule with an empty note
    // still gets its band.
    Imprimer = Ligne().NoteCtrl;
    // Counts the note's lines for the height of the rule beside the visa: an empty note gives 0,
    // "a\nb" gives 1 + 1 = 2. Lines made by word wrapping are not counted.
    int lignes = Ligne().Note.empty() ? 0 : 1;
    for (char c : Ligne().Note) lignes += c == '\n';
    // Pixels of the original layout at 96 per inch.
    separateur.Height = HauteurSeparateurVisa(lignes) * 25.4 / 96;
  };

  if (FDetail) {
    auto& sous = r.AjouterBande<TQRSubDetail>(TQRBandType::rbSubDetail, "QRSubDetail");
    sous.Height = 4;
    sous.PrintIfEmpty = false;
    // The record number is the count of accounts already supplied: with 3 accounts, 0, 1 and 2 ask
    // for another and 3 stops.
    sous.OnNeedData = [this](TQRSubDetail& Sender, bool& Encore) {
      Encore = static_cast<size_t>(Sender.RecordNumber()) < Ligne().Details.size();
    };
    // By the time a line prints its number has advanced, hence the - 1: record 1 reads Details[0].
    // The maximum covers an evaluation before the first record, and Details must hold at least one
    // account.
    const auto ligne = [this, &sous]() -> const TDetailEditionControle& {
      return Ligne().Details[static_cast<size_t>(std::max(sous.RecordNumber() - 1, 0))];
    };
    ExprCtrl(sous, "QRDBTextCompte", 0, 0.3, 22).Expression = [ligne] { return ligne().Compte; };
    ExprCtrl(sous, "QRDBTextIntitule", 23, 0.3, 45).Expression = [ligne] { return ligne().Intitule; };
    ExprCtrl(sous, "QRLabelN", 69, 0.3, 25, taDroite).Expression = [ligne] { return MontantCtrl(ligne().N); };
    ExprCtrl(sous, "QRLabelN1", 95, 0.3, 25, taDroite).Expression = [ligne] { return MontantCtrl(ligne().N1); };
    ExprCtrl(sous, "QRLabelEcart", 121, 0.3, 22, taDroite).Expression = [ligne] { return MontantCtrl(ligne().Ecart); };
    ExprCtrl(sous, "QRLabelPourcent", 144, 0.3, 12, taDroite).Expression = [ligne] { return PourcentageControle(ligne().N, ligne().N1); };
    sous.BeforePrint = [ligne](TQRCustomBand&, bool& Imprimer) {
      // Tested on the amounts as printed: an account showing 0,00 in both exercises is left out,
      // while 0,00 in N and 12,50 in N-1 keeps its line.
      Imprimer = !(MontantCtrl(ligne().N) == "0,00" && MontantCtrl(ligne().N1) == "0,00");
    };
  }

  auto& fin = r.AjouterBande(TQRBandType::rbSummary, "SummaryBand");
  fin.Height = 6;
  auto& visas = ExprCtrl(fin, "QRLabelVisas", 130, 1, 60, taDroite);
  // Evaluated in the closing band, once the detail band has counted the rules: 5 with a visa out
  // of 12 prints 5/12.
  visas.Expression = [this] { return Format(FDetail ? "Visa %d/%d" : "Visa  %d/%d", FNombreVisas, FNombreTotalVisas); };
}

void InstallerEditionControleBalance() {
  DefinirEditionControleBalance([](TControleBalance& Controle, bool Detail, bool Imprimer) {
    std::unique_ptr<TFormEditionControleBalance> f(Detail ? new TFormEditionControleBalanceDetail() : new TFormEditionControleBalance());
    if (Detail) {
      // The plain list is read just for its size, which gives the progress bar one step per
      // reported rule.
      const size_t regles = LireEditionControleBalance(false).size();
      TAttente attente("AttenteAperDetail");
      attente.SetTitre("Patientez...");
      attente.SetTexte("Traitement en cours...");
      attente.SetValeurMax(static_cast<int>(regles));
      // The preparation runs inside the wait window's processing callback, so that each position
      // it reports moves the bar. The captured references hold because Executer is called within
      // this block.
      attente.SurTraitement = [&Controle, &attente](TAttente*) {
        PreparerDetailEditionControle(Controle, [&attente](int Position, const std::string&) { attente.SetPosition(Position); });
      };
      attente.Executer();
    }
    // Comes after the preparation, since it reads what that step produced.
    if (!f->Charger()) return;
    f->MasqueDocument().AjouterCodeValeur(
        "TITRE", Detail ? "Edition détaillée des contrôles de la balance" : "Edition des contrôles de la balance");
    if (!Imprimer) {
      f->PrevisualiserModal();
      return;
    }
    // The title given to the mask above must already be set, as the document name is asked of that
    // same mask.
    f->QuickRep().ReportTitle = f->MasqueDocument().NomDocument(f->FctCode, f->QuickRep().ReportTitle, false);
    TMultiQuickRep multi;
    // The list holds a plain pointer to the form's report; f is declared outside and outlives the
    // print.
    multi.ListeQuickReports = {&f->QuickRep()};
    multi.Imprimer();
  });
}

TIQRAsEditionControlCoherence::TIQRAsEditionControlCoherence(bool Detail, std::string Lib, bool IntegrerListe)
    : TIQRRevision(std::move(Lib), IntegrerListe), FDetail(Detail) {}

TIQRAsEditionControlCoherence::~TIQRAsEditionControlCoherence() = default;

void TIQRAsEditionControlCoherence::Preparer() {
  // Made before the controls run, so Fiche() and TitreEdition() answer even when the run is
  // cancelled or reports nothing. A form already there is reused.
  if (!FFiche) FFiche.reset(FDetail ? new TFormEditionControleBalanceDetail() : new TFormEditionControleBalance());
  TControleBalance controle;
  const TResultatControleBalance r = controle.LancementControle(0, false);
  // Stays false on the early return below, so a cancelled or failed run does not leave the
  // previous run's result standing.
  FLignes = false;
  if (r.Annule || !r.Erreurs.empty()) return;
  if (FDetail && !LireEditionControleBalance(false).empty()) PreparerDetailEditionControle(controle);
  FLignes = FFiche->Charger();
}

TFormEditionControleBalance& TIQRAsEditionControlCoherence::Fiche() const {
  // Reached before the first Preparer and again after Liberer; TitreEdition goes through here and
  // throws in the same cases.
  if (!FFiche) throw Exception(Format("%s : édition non préparée !", ClassName()));
  return *FFiche;
}

void TIQRAsEditionControlCoherence::Liberer() {
  // The base class lets its pages go while the form that owns the report still exists; the form is
  // destroyed next, and a later Preparer makes a new one.
  TIQRRevision::Liberer();
  FFiche.reset();
}

std::string TIQRAsEditionControlCoherence::TitreEdition() const { return Fiche().QuickRep().ReportTitle; }

}  // namespace kel
