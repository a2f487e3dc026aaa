// The print of one kind of periodic item (see F_EditionAsChargePeriodique.h).
#include "yearend/periodic/qt/F_EditionAsChargePeriodique.h"

#include <algorithm>

#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/TAttente.h"
#include "yearend/framework/PiedGroupeEdition.h"
#include "yearend/periodic/qt/OuvertureListeCharge.h"

namespace kel {

namespace {

// Builds a grouped report once, in the form's constructor, from lambdas that fetch their values as
// the bands print, so the kind of item and the rows can be set afterwards. SetTypeEdition comes
// first, then OuvrirImpression reads the groups and indexes the cursor, which feeds the report and
// gives the lambdas their current group and row. The cursor keeps a second position for footer and
// notes, which print when the reading has already moved on. TIQRAsChargePeriodique drives the same
// form when the edition is created from its registered class name.
constexpr double LargeurPer = 190;
std::string MontantPer(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
// Values up to and including 1 count as no date and give an empty cell, so callers pass an unset
// date without testing it.
std::string DatePer(TDateTime D) { return D > 1 ? DateToStr(D) : std::string(); }
// The prepaid charge and the prepaid product both reach the last branch and share its heading.
const char* ColonnePer(TTypeChargePeriodique T) {
  return T == tcpChargeAPayer ? "A payer" : T == tcpProduitRecevoir ? "A recevoir" : "Const. avance";
}
// Registration and ClassName both take the name from here, which keeps them in step. Of the four
// registered kinds, tcpChargeConstateAvance is the one that goes through the default.
const char* ClassePer(TTypeChargePeriodique T) {
  switch (T) {
    case tcpChargeAPayer: return "TIQRAsChargePeriodiqueAPayer";
    case tcpProduitConstateAvance: return "TIQRAsProduitPeriodiqueConstAvance";
    case tcpProduitRecevoir: return "TIQRAsProduitPeriodiqueARecevoir";
    default: return "TIQRAsChargePeriodiqueConstAvance";
  }
}

}  // namespace

TFormEditionAsChargePeriodique::TFormEditionAsChargePeriodique(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionAsChargePeriodique");
  FctCode = "RCHP";
  EnteteAuto = false;
  FRapport.Name = "QuickRepAsChargePeriodique";
  FCurseur.Brancher(FRapport);
  const auto valide = [this] { return FCurseur.Valide(); };
  // The return type is spelled out because a plain lambda would return a copy of the whole group,
  // or row below, for each cell.
  const auto groupe = [this]() -> const TGroupeEditionPeriodique& { return FCurseur.Groupe(); };
  const auto ligne = [this]() -> const TLigneEditionPeriodique& { return FCurseur.Ligne(); };
  // The footer comes once the next group's first row is read: it counts the groups itself.
  const auto groupePied = [this]() -> const TGroupeEditionPeriodique& { return FCurseur.GroupePied(); };
  // Evaluated again for each cell rather than stored: the heading, the rows and the totals of the
  // N-1 column all test it, and turn blank together while the column keeps its place.
  const auto nm1 = [] { return !RevisionApresFinExercice(); };

  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 34;
  qr::Expression(entete, "QRLabelDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 0, 120);
  // Read at print time like the heading of the computed column: this constructor runs before
  // SetTypeEdition, so a fixed text would keep the default kind's title.
  qr::Expression(entete, "QRLabelTitre", [this] { return TitreEditionPeriodique(FTypeEdition); }, 0, 5, LargeurPer, taCentre, fsGras);
  qr::Expression(entete, "QRLabelPeriode", [] { return LibellePeriodeTraitement(); }, 0, 11, LargeurPer, taCentre);
  qr::Expression(entete, "QRLabelMonnaie",
                 [] { return DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieDossier()); }, 0, 16,
                 LargeurPer, taCentre);
  // These positions are repeated by hand in the detail band, and for the amount in the group
  // footer too; a column moved here must be moved there as well.
  const struct {
    const char *Nom, *Texte;
    double Gauche, Largeur;
    TAlignementTexte Al;
  } cols[] = {{"Compte", "Compte", 0, 18, taGauche},  {"Libelle", "Libellé", 19, 40, taGauche}, {"Date", "Date", 60, 16, taGauche},
              {"Piece", "Pièce", 77, 12, taGauche},   {"Montant", "Montant", 90, 20, taDroite}, {"Debut", "Début", 134, 16, taGauche},
              {"Fin", "Fin", 151, 16, taGauche},      {"Prorata", "Prorata", 168, 14, taCentre}};
  for (const auto& c : cols) qr::Libelle(entete, (std::string("QRLabel") + c.Nom).c_str(), c.Texte, c.Gauche, 23, c.Largeur, c.Al, 8, fsGras);
  qr::Expression(entete, "QRLabelCalcule", [this] { return std::string(ColonnePer(FTypeEdition)); }, 111, 23, 22, taDroite, fsGras);
  qr::Expression(entete, "QRLabelNM1", [nm1] { return nm1() ? std::string("Montant N-1") : std::string(); }, 170, 28, 20, taDroite, fsGras);
  qr::Libelle(entete, "QRLabelNota", "Nota - Les libellés en italiques sont ceux des lignes saisies manuellement dans l'assistant.", 0, 29,
              150, taGauche, 7);

  auto& tete = FRapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupRegul");
  tete.Height = 6;
  // The group breaks when this value changes. The empty string covers the moments when the cursor
  // stands on no row and groupe() has nothing to give.
  tete.Expression = [groupe, valide] { return valide() ? groupe().CompteRegul : std::string(); };
  qr::Expression(tete, "QRExprRegul", [groupe] { return groupe().CompteRegul; }, 0, 0.5, 30, taGauche, fsGras);
  qr::Expression(tete, "QRExprLibRegul", [groupe] { return LibelleCompte(groupe().CompteRegul); }, 32, 0.5, 100, taGauche, fsGras);

  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  qr::Expression(detail, "QRExprCompte", [ligne] { return ligne().Compte; }, 0, 0.5, 18);
  TQRExpr& lib = qr::Expression(detail, "QRExprLibelle", [ligne] { return ligne().Libelle + (ligne().Coche ? " *" : ""); }, 19, 0.5, 40);
  qr::Expression(detail, "QRExprDate", [ligne] { return DatePer(ligne().Date); }, 60, 0.5, 16);
  qr::Expression(detail, "QRExprPiece", [ligne] { return ligne().Piece; }, 77, 0.5, 12);
  qr::Expression(detail, "QRExprMontant", [ligne] { return MontantPer(ligne().Montant); }, 90, 0.5, 20, taDroite);
  qr::Expression(detail, "QRExprCalcule", [ligne] { return MontantPer(ligne().Calcule); }, 111, 0.5, 22, taDroite);
  qr::Expression(detail, "QRExprDebut", [ligne] { return DatePer(ligne().Debut); }, 134, 0.5, 16);
  qr::Expression(detail, "QRExprFin", [ligne] { return DatePer(ligne().Fin); }, 151, 0.5, 16);
  qr::Expression(detail, "QRExprProrata", [ligne] { return ligne().Prorata; }, 168, 0.5, 14, taCentre);
  qr::Expression(detail, "QRExprNM1", [ligne, nm1] { return nm1() ? MontantPer(ligne().NM1) : std::string(); }, 170, 0.5, 20, taDroite);
  // Second line of the row, placed at 5.5 and so below the band's normal height of 5; the handler
  // that follows enables it and makes room for it.
  TQRExpr& auDela = qr::Expression(
      detail, "QRExprAuDela",
      [ligne] {
        return "Dont part qui court au delà du " + DatePer(ligne().FinNP1) + " " +
               MontantPer(Currency::DepuisDouble(ligne().PartAuDela));
      },
      19, 5.5, 120);
  // The same objects serve all rows, so font, visibility and height are set in both directions;
  // otherwise a row would inherit the look of the one before. The label's length is taken in bytes
  // and without the star: 18 gives size 7, 19 gives size 6. With FinNP1 above zero the band grows
  // from 5 to 10 to hold the second line.
  detail.BeforePrint = [ligne, &lib, &auDela, &detail](TQRCustomBand&, bool&) {
    lib.Font.Taille = ligne().Libelle.size() < 19 ? 7 : 6;
    lib.Font.Style = ligne().Saisie ? fsItalique : 0;
    const bool au = ligne().FinNP1 > 0;
    auDela.Enabled = au;
    detail.Height = au ? 10 : 5;
  };

  // Left and width repeat those of the detail cells (90 and 20, 111 and 22, 170 and 20) so that
  // each total falls under its column. It takes groupePied because groupe() may already be the
  // next account.
  auto& pied = AjouterPiedGroupeEdition<TGroupeEditionPeriodique, TTotalEditionPeriodique>(
      FRapport, tete, groupePied, 19, 60,
      {{"QRExprMontant", 90, 20, [](const TTotalEditionPeriodique& T) { return MontantPer(T.Montant); }},
       {"QRExprCalcule", 111, 22, [](const TTotalEditionPeriodique& T) { return MontantPer(T.Calcule); }},
       {"QRExprNM1", 170, 20, [nm1](const TTotalEditionPeriodique& T) { return nm1() ? MontantPer(T.NM1) : std::string(); }}});
  // The regularisation account's notes under its footer; the group is left once they passed.
  auto& notes = FRapport.AjouterEnfant(pied, "QRChildNotes");
  notes.Height = 5;
  TQRExpr& texteNotes = qr::Expression(notes, "QRExprNotes", [groupePied] { return groupePied().Notes; }, 19, 0.5, 171);
  texteNotes.WordWrap = true;
  texteNotes.AutoStretch = true;
  // Decided for each account, so that one whose notes are not to be printed leaves no empty band
  // under its total.
  notes.BeforePrint = [groupePied](TQRCustomBand&, bool& Imprimer) { Imprimer = NotesEditionAImprimer(groupePied().Notes); };
  // Must stay the last step of a group: the footer and the notes both read the position it moves.
  // Moved earlier, an account's total would be followed by the next account's notes.
  notes.AfterPrint = [this](TQRCustomBand&, bool) { FCurseur.GroupePiedSuivant(); };

  auto& basPage = FRapport.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  basPage.Height = 7;
  qr::Expression(basPage, "QRLabelCabinet", [] { return RaisonSocialeCabinet(); }, 0, 2, 100);
  // Date and time meet around the middle: with a width of 190 the date covers 70 to 92 and the
  // time, led by its dash, starts at 92.
  qr::DonneeSysteme(basPage, "QRSysDataDate", TQRSysDataType::qrsDate, LargeurPer / 2 - 25, 2, 22);
  qr::DonneeSysteme(basPage, "QRSysDataHeure", TQRSysDataType::qrsTime, LargeurPer / 2 - 3, 2, 22).Text = "- ";
  AjouterNumeroPage(basPage, LargeurPer).Top = 2;
  DefinirQuickRep(FRapport);
}

TFormEditionAsChargePeriodique::~TFormEditionAsChargePeriodique() = default;

// To be called before OuvrirImpression, which reads the items of FTypeEdition. Both product kinds
// take one function code and both charge kinds the other, the latter being also the constructor's
// default.
void TFormEditionAsChargePeriodique::SetTypeEdition(TTypeChargePeriodique Type) {
  FTypeEdition = Type;
  FctCode = Type == tcpProduitConstateAvance || Type == tcpProduitRecevoir ? "RPRP" : "RCHP";
  setWindowTitle(QString::fromStdString(TitreEditionPeriodique(Type)));
}

// The reading is done inside the wait window's Executer, so the cursor can be indexed only after
// it. The groups go into a member because the report is printed after this method has returned.
bool TFormEditionAsChargePeriodique::OuvrirImpression() {
  TAttente attente("AttenteChargement");
  attente.SetTitre("Patientez...");
  attente.SetTexte("Chargement périodiques en cours");
  attente.SurTraitement = [this](TAttente*) { FGroupes = LireEditionPeriodique(FTypeEdition); };
  attente.Executer();
  return FCurseur.Indexer(FGroupes);
}

TIQRAsChargePeriodique::TIQRAsChargePeriodique(TTypeChargePeriodique Type, std::string Lib, bool IntegrerListe)
    : TIQRFeuilleAssistant(std::move(Lib), IntegrerListe), FType(Type) {}
TIQRAsChargePeriodique::~TIQRAsChargePeriodique() = default;
std::string TIQRAsChargePeriodique::ClassName() const { return ClassePer(FType); }

// Each call starts from a new form. The kind is set before the reading, and FLignes keeps whether
// there is something to print.
void TIQRAsChargePeriodique::Preparer() {
  FEdition = std::make_unique<TFormEditionAsChargePeriodique>();
  FEdition->SetTypeEdition(FType);
  FLignes = FEdition->OuvrirImpression();
}

void EnregistrerEditionsChargesPeriodiques() {
  // The factory captures t by value since it is called long after the loop variable is gone; each
  // of the four names thus creates its own kind.
  for (TTypeChargePeriodique t : {tcpChargeConstateAvance, tcpChargeAPayer, tcpProduitConstateAvance, tcpProduitRecevoir})
    EnregistrerClasseIntegrationQR(ClassePer(t), [t] { return std::make_unique<TIQRAsChargePeriodique>(t); });
}

}  // namespace kel
