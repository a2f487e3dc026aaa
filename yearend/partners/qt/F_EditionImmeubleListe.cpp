/*
 * Prints two lists of buildings that share one layout: a page header and a group band per
 * building, built by one template, with detail columns added by each form. The constructors lay
 * out the bands with closures that fetch the current row through LigneCourante. Each
 * AfficherFeuille replaces its form's rows first and then asks for the display, because the
 * closures and the row count read FLignes during the print.
 */
#include "yearend/partners/qt/F_EditionImmeubleListe.h"

#include <algorithm>

namespace kel {

namespace {

// Printed width in millimetres, reached by the last column of both lists (160 + 30 and 120 + 70).
constexpr double LargeurImmeubles = 190;

// Clamps the index to the rows: with 3 rows, index 5 gives row 2. An empty list or a negative
// index gives a blank static row, so the reference returned never points to a temporary.
template <typename T> const T& LigneCourante(const std::vector<T>& Lignes, int Ligne) {
  static const T vide{};
  if (Lignes.empty() || Ligne < 0) return vide;
  return Lignes[static_cast<size_t>(std::min<int>(Ligne, static_cast<int>(Lignes.size()) - 1))];
}

// The page header (title, dossier line, column titles) and the building's group (rank, nothing when 0 or less,
// and address) of both prints.
template <typename T>
void BandesImmeubles(TQuickRep& Rapport, const char* Titre, std::initializer_list<std::pair<const char*, double>> Colonnes,
                     std::function<const T&()> Ligne, std::string (*Dossier)()) {
  // The row type is a template argument, so both row structures must have ImmCode, Rang and
  // Adresse.
  auto& entete = Rapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 22;
  qr::Libelle(entete, "QRLabelTitre", Titre, 0, 0, LargeurImmeubles, taCentre, 12, fsGras).Height = 6;
  qr::Expression(entete, "QRLabelDossier", Dossier, 0, 8, LargeurImmeubles);
  // Labels are numbered from 0 in the order of Colonnes. Both constructors look up
  // "QRLabelColonne1" to move the address title, so the address must stay second in their lists.
  int i = 0;
  for (const auto& [texte, gauche] : Colonnes)
    qr::Libelle(entete, ("QRLabelColonne" + std::to_string(i++)).c_str(), texte, gauche, 16, 45, taGauche, 8, fsGras);
  auto& groupe = Rapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupImmeuble");
  groupe.Height = 5;
  // The group key is the building's code: a new header starts when it changes from one row to the
  // next. The rows of one building must therefore be adjacent, or its address is printed again.
  groupe.Expression = [Ligne] { return std::to_string(Ligne().ImmCode); };
  qr::Expression(groupe, "QRExprRang", [Ligne] { return Ligne().Rang > 0 ? std::to_string(Ligne().Rang) : std::string(); }, 0, 0.5, 10,
                 taGauche, fsGras);
  qr::Expression(groupe, "QRExprAdresse", [Ligne] { return Ligne().Adresse; }, 11, 0.5, 179, taGauche, fsGras);
}

}  // namespace

TFormEditionImmeubleListe::TFormEditionImmeubleListe(QWidget* Parent) : TFormEditionAssocieBase(Parent) {
  setObjectName("FormEditionImmeubleListe");
  setWindowTitle(QString::fromUtf8("Edition des immeubles"));
  FRapport.Name = "QuickRepImmeubleListe";
  FRapport.ReportTitle = "Liste des immeubles";
  // The return type is written out as a reference so that the lambda hands back the row itself and
  // not a copy.
  const std::function<const TLigneEditionImmeuble&()> ligne = [this]() -> const TLigneEditionImmeuble& {
    return LigneCourante(FLignes, FLigne);
  };
  BandesImmeubles<TLigneEditionImmeuble>(FRapport, "Liste des immeubles",
                                         {{"N°", 0}, {"Adresse", 11}, {"Déduction spécifique", 11}, {"Déduction amortissement", 58},
                                          {"Nature de l'immeuble", 105}, {"Année d'acquisition", 160}},
                                         ligne, [] { return LigneDossier(); });
  // The column titles of the detail sit under the address's: the address title is moved up.
  if (TQRPrintable* p = FRapport.Bande(TQRBandType::rbPageHeader)->Trouver("QRLabelColonne1")) p->Top = 12;
  // The detail columns start at 11, 58, 105 and 160, the same positions as their titles above;
  // move both together.
  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  qr::Expression(detail, "QRExprDeductionSpe", [ligne] { return ligne().DeductionSpe; }, 11, 0.5, 46);
  qr::Expression(detail, "QRExprDeductionAm", [ligne] { return ligne().DeductionAm; }, 58, 0.5, 46);
  qr::Expression(detail, "QRExprNature", [ligne] { return ligne().NatureImm; }, 105, 0.5, 54);
  qr::Expression(detail, "QRExprAnnee", [ligne] { return ligne().Annee; }, 160, 0.5, 30);
  PiedDePage(LargeurImmeubles);
  // The size is read through a closure since the rows are loaded later, by AfficherFeuille.
  BrancherLignes([this] { return FLignes.size(); });
  DefinirQuickRep(FRapport);
}

// The rows are read again at each call, and an empty result is passed to Montrer as a false
// condition with the message to show.
bool TFormEditionImmeubleListe::AfficherFeuille() {
  FLignes = LireEditionImmeubleListe();
  return Montrer(!FLignes.empty(), MsgAucuneDonneeSelection);
}

TFormEditionImmeubleEntites::TFormEditionImmeubleEntites(QWidget* Parent) : TFormEditionAssocieBase(Parent) {
  setObjectName("FormEditionImmeubleEntites");
  FRapport.Name = "QuickRepImmeubleEntites";
  FRapport.ReportTitle = "Liste des immeubles en jouissance gratuite";
  const std::function<const TLigneEditionImmeubleEntite&()> ligne = [this]() -> const TLigneEditionImmeubleEntite& {
    return LigneCourante(FLignes, FLigne);
  };
  BandesImmeubles<TLigneEditionImmeubleEntite>(FRapport, "Liste des immeubles en jouissance gratuite",
                                               {{"N°", 0}, {"Adresse", 11}, {"Nature", 11}, {"Nom / Raison Sociale", 50}, {"Prénom", 120}},
                                               ligne, [] { return LigneDossier(); });
  // "Adresse" and "Nature" both start at 11, so the address title goes up from 16 to 12, as the
  // address itself is printed in the group band above the detail.
  if (TQRPrintable* p = FRapport.Bande(TQRBandType::rbPageHeader)->Trouver("QRLabelColonne1")) p->Top = 12;
  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  // The widths leave 1 mm between columns: 11 + 38 = 49 before 50, and 50 + 69 = 119 before 120.
  qr::Expression(detail, "QRExprNature", [ligne] { return ligne().Nature; }, 11, 0.5, 38);
  qr::Expression(detail, "QRExprNom", [ligne] { return ligne().Nom; }, 50, 0.5, 69);
  qr::Expression(detail, "QRExprPrenom", [ligne] { return ligne().Prenom; }, 120, 0.5, 70);
  PiedDePage(LargeurImmeubles);
  BrancherLignes([this] { return FLignes.size(); });
  DefinirQuickRep(FRapport);
}

// FLignes is filled before Montrer, since the bands take their texts and their row count from it.
bool TFormEditionImmeubleEntites::AfficherFeuille() {
  FLignes = LireEditionImmeubleEntites();
  return Montrer(!FLignes.empty(), MsgAucuneDonneeSelection);
}

}  // namespace kel
