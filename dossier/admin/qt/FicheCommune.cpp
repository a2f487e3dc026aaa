// The shared frame of the firm and dossier record windows (see FicheCommune.h).
#include "dossier/admin/qt/FicheCommune.h"

#include <QHBoxLayout>

#include "data/KELBdd.h"

namespace kel {

// Binds one record table and the country table to their data sources, then gives derived windows
// the pieces to build their form. Order matters: Onglets is still null after this constructor, so
// the derived window must create it before calling Page, and Page must run before any field or the
// country row is added, since these go on FPage, the latest page.
TFicheCommune::TFicheCommune(QWidget* Parent, const char* Nom, const char* Titre, const char* Table, const char* NomTable)
    : TFicheBDD(Parent) {
  setObjectName(Nom);
  setWindowTitle(Titre);
  FTable = KELBdd::CreerTable("DB_C_COMMUN", Table, "PrimaryKey", false, mcComplet);
  FTable->SetName(NomTable);
  FSource.SetDataSet(FTable.get());
  FPays = KELBdd::CreerTable("DB_C_COMMUN", "EDI_PAYS", "PrimaryKey", false, mcComplet);
  FPays->SetName("TableEDI_PAYS");
  FSourcePays.SetDataSet(FPays.get());
}

TFicheCommune::~TFicheCommune() = default;

QWidget* TFicheCommune::Page(const QString& Titre) {
  // Created without a parent; addTab below hands it to the tab widget, which then owns it.
  auto* page = new QWidget;
  // Given a parent widget, the layout installs itself on it, which the cast in Formulaire() relies
  // on.
  new QFormLayout(page);
  Onglets->addTab(page, Titre);
  FPage = page;
  return page;
}

TDBEdit* TFicheCommune::AjouterEdit(const char* Libelle, const std::string& Colonne, int Longueur) {
  return FChamps.AjouterEdit(FPage, Libelle, FSource, Colonne, Longueur);
}

TDBCheckBox* TFicheCommune::AjouterCase(const char* Libelle, const std::string& Colonne) {
  return FChamps.AjouterCase(FPage, Libelle, FSource, Colonne);
}

TDBRadioGroup* TFicheCommune::AjouterChoix(const char* Libelle, const std::string& Colonne, const std::vector<std::string>& Items,
                                           const std::vector<std::string>& Valeurs) {
  return FChamps.AjouterChoix(FPage, Libelle, FSource, Colonne, Items, Valeurs);
}

void TFicheCommune::AjouterPays(QWidget* Affichage) {
  BtnPays = new QPushButton("...", FPage);
  auto* pays = new QHBoxLayout;
  // The stretch of 1 gives the spare width to the display, so the button keeps its own size.
  pays->addWidget(Affichage, 1);
  pays->addWidget(BtnPays);
  Formulaire()->addRow(QString::fromUtf8("Pays : (ne pas renseigner si FRANCE métropolitaine)"), pays);
  connect(BtnPays, &QPushButton::clicked, this, [this] { ChoisirPays(); });
}

// The buttons get a parent but no layout, so the caller must place them. Parcours is captured as a
// raw pointer and must stay alive as long as they can be clicked.
void TFicheCommune::AjouterNavigation(QWidget* Parent, TMemTable* Parcours) {
  BtnPremier = new QPushButton("|<", Parent);
  BtnPrecedent = new QPushButton("<", Parent);
  BtnSuivant = new QPushButton(">", Parent);
  BtnDernier = new QPushButton(">|", Parent);
  // The move is passed as a function, not run here, so Deplacer decides whether and when the
  // cursor changes row.
  connect(BtnPremier, &QPushButton::clicked, this, [this, Parcours] { Deplacer([Parcours] { Parcours->First(); }); });
  connect(BtnPrecedent, &QPushButton::clicked, this, [this, Parcours] { Deplacer([Parcours] { Parcours->Prior(); }); });
  connect(BtnSuivant, &QPushButton::clicked, this, [this, Parcours] { Deplacer([Parcours] { Parcours->Next(); }); });
  connect(BtnDernier, &QPushButton::clicked, this, [this, Parcours] { Deplacer([Parcours] { Parcours->Last(); }); });
}

}  // namespace kel
