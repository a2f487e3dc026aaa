/*
 * Supplies what the partner prints share: the row counter, the page footer, the table of share
 * columns and the decision to preview. A derived form calls these helpers while it lays out its
 * bands, loads its rows later and then hands the outcome to Montrer. During printing the report
 * asks for rows through callbacks that move FLigne, and the derived forms use that index to find
 * their current row. Cell texts are functions called at print time, so one layout serves whatever
 * data the form then holds.
 */
#include "yearend/partners/qt/F_EditionAssocieBase.h"

#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "reports/U_EditionTableau.h"
#include "yearend/partners/CapitalSocial.h"
#include "yearend/partners/EditionAssocieUsufruitiersPart.h"
#include "yearend/partners/qt/GenerateursAssocies.h"

namespace kel {

TFormEditionAssocieBase::TFormEditionAssocieBase(QWidget* Parent) : TFicheBDDEdition(Parent) { EnteteAuto = false; }
TFormEditionAssocieBase::~TFormEditionAssocieBase() = default;

// The counter moves before the test: from -1, two rows give 0 and 1 with data, then 2 without.
// FLigne thus stays one past the last row once the rows are finished, and row lookups must allow
// for it. NbLignes is called at each request because the forms connect it in their constructors,
// before any row is loaded.
void TFormEditionAssocieBase::BrancherLignes(std::function<size_t()> NbLignes) {
  FRapport.OnNeedData = [this, NbLignes](TQuickRep&, bool& Encore) {
    ++FLigne;
    Encore = FLigne < static_cast<int>(NbLignes());
  };
  // Each run starts again from -1; otherwise a second printing would find the counter already past
  // the end. The reset comes before AvantRapport, so an override must not expect a current row.
  FRapport.BeforePrint = [this](TQuickRep&) {
    FLigne = -1;
    AvantRapport();
  };
}

std::string TFormEditionAssocieBase::LigneDossier() { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }

void TFormEditionAssocieBase::PiedDePage(double Largeur, bool Cabinet) {
  auto& pied = FRapport.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  pied.Height = 7;
  if (Cabinet) qr::Expression(pied, "QRLabelCabinet", [] { return RaisonSocialeCabinet(); }, 0, 2, 90);
  auto& date = pied.Ajouter<TQRSysData>("QRSysDataDate");
  date.Data = TQRSysDataType::qrsDate;
  // The two 22 mm boxes touch: for a width of 277, the date covers 113.5 to 135.5 and the time
  // starts at 135.5.
  date.Left = Largeur / 2 - 25, date.Top = 2, date.Width = 22, date.Height = 4, date.Font.Taille = 8;
  auto& heure = pied.Ajouter<TQRSysData>("QRSysDataHeure");
  heure.Data = TQRSysDataType::qrsTime;
  heure.Text = "- ";
  heure.Left = Largeur / 2 - 3, heure.Top = 2, heure.Width = 22, heure.Height = 4, heure.Font.Taille = 8;
  AjouterNumeroPage(pied, Largeur).Top = 2;
}

bool TFormEditionAssocieBase::Montrer(bool Lignes, const std::string& Message) {
  // Cleared first, so that a call without rows cannot leave the result of an earlier preview
  // behind.
  FPrevisualise = false;
  if (!Lignes) {
    if (!Message.empty()) AfficherMessage(Message, mtInformation, mbOKSeul);
    return false;
  }
  FPrevisualise = Previsualiser() != nullptr;
  return FPrevisualise;
}

namespace {
struct TColonnePart {
  double Gauche, Largeur;
  TAlignementTexte Alignement;
};
// Columns are 1 mm apart and the last ends at 257 + 20 = 277, the width used by the landscape
// prints. Titles and cells both take their positions here, which keeps them aligned; a new title
// needs its entry here too, since the title loop indexes this table.
constexpr TColonnePart ColonnesParts[] = {{0, 20, taGauche},    {21, 68, taGauche},   {90, 22, taDroite},  {113, 15, taDroite},
                                          {129, 20, taDroite},  {150, 20, taDroite},  {171, 20, taDroite}, {192, 22, taDroite},
                                          {215, 20, taDroite},  {236, 20, taDroite},  {257, 20, taDroite}};
}  // namespace

void TFormEditionAssocieBase::TitresColonnesParts(TQRCustomBand& Bande, double Haut) {
  const char* titres[] = {"Catégorie", "Nom / Raison Sociale", "  Nombre de parts", "%", " Pleine- Propriété", "Nue-Propriété", "Usufruit",
                          "Montant du capital", " Pleine-Propriété", "Nue-Propriété", "Usufruit"};
  for (size_t i = 0; i < std::size(titres); ++i)
  {
    // On two lines where a title is wider than its column.
    TQRLabel& l = qr::Libelle(Bande, ("QRLabelColonne" + std::to_string(i)).c_str(), titres[i], ColonnesParts[i].Gauche, Haut,
                              ColonnesParts[i].Largeur, ColonnesParts[i].Alignement, 7, fsGras);
    l.WordWrap = true;
    l.Height = 7;
  }
}

// Valeurs is called again for each cell of the line, so it must have no side effects. Its values
// follow the order of ColonnesParts, and a list that is too short leaves the remaining cells
// blank.
void TFormEditionAssocieBase::LigneColonnesParts(TQRCustomBand& Bande, const std::string& Prefixe, double Haut,
                                                 std::function<std::vector<std::string>()> Valeurs, uint8_t Style) {
  for (size_t i = 0; i < std::size(ColonnesParts); ++i)
    qr::Expression(Bande, (Prefixe + std::to_string(i)).c_str(), [Valeurs, i] {
      const std::vector<std::string> v = Valeurs();
      return i < v.size() ? v[i] : std::string();
    }, ColonnesParts[i].Gauche, Haut, ColonnesParts[i].Largeur, ColonnesParts[i].Alignement, Style);
}

std::string TFormEditionAssocieBase::LigneMonnaie() {
  return DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieDossier());
}

std::string TFormEditionAssocieBase::LigneExercice() {
  return Format("Exercice du %s au %s", KELFormater::Date(DebutExercice()), KELFormater::Date(FinExercice()));
}

Currency TFormEditionAssocieBase::ValeurNominaleFinExercice() {
  // A std::exception from either reading or from the division gives a nominal of 0, so the print
  // can still be prepared.
  try {
    return ValeurNominalePart(MontantCapitalFinExercice(), NbPartFinCapital(DateRevision()));
  } catch (const std::exception&) {
    return Currency();
  }
}

std::string TFormEditionAssocieBase::Montant(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }

}  // namespace kel
