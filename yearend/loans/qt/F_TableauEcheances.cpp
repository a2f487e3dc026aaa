/*
 * Supplies the building blocks from which a derived schedule window assembles itself: labels,
 * grid, cascade box, buttons and bottom row. The derived constructor must call CreerCaseCascade
 * and CreerBoutons before LigneBas, which places the widgets they create. Edits and printing come
 * back to the derived class through Modifier and Imprimer, run as window actions.
 */
#include "yearend/loans/qt/F_TableauEcheances.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "foundation/KelMessageDlg.h"
#include "ui/qt/BoutonFiche.h"
#include "ui/qt/ExecuterActionFenetre.h"

namespace kel {

QWidget* EditeurValeurTableau(QWidget* Parent) {
  auto* e = new QLineEdit(Parent);
  e->setObjectName("EditValeurTableau");
  // Accepts "-1 234,56", with plain, no-break or narrow no-break spaces before the decimal sign,
  // and refuses "12a" or "1,2,3". An empty text and a lone minus also match, so code reading the
  // cell can meet both.
  e->setValidator(new QRegularExpressionValidator(QRegularExpression("-?[0-9 \u00A0\u202F]*([,.][0-9]*)?"), e));
  return e;
}

TFormTableauEcheances::TFormTableauEcheances(const char* NomObjet, const char* Titre, QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName(NomObjet);
  setWindowTitle(QString::fromUtf8(Titre));
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
}

void TFormTableauEcheances::CreerTextes(std::initializer_list<std::pair<QLabel**, const char*>> Textes) {
  for (const auto& [membre, nom] : Textes) *membre = Texte(nom);
}

QLabel* TFormTableauEcheances::Texte(const char* Nom) {
  auto* l = new QLabel(this);
  l->setObjectName(Nom);
  return l;
}

QTableWidget* TFormTableauEcheances::CreerGrille(const char* Nom, const QStringList& Entetes) {
  auto* grille = new QTableWidget(0, static_cast<int>(Entetes.size()), this);
  grille->setObjectName(Nom);
  grille->setHorizontalHeaderLabels(Entetes);
  grille->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(grille, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    // itemChanged also fires when code fills a cell, so FChargement must be true while the grid is
    // written, or the fill would come back as user edits.
    if (FChargement) return;
    // Position copied out first: Modifier may refill the grid and destroy Item.
    const int ligne = Item->row(), colonne = Item->column();
    ExecuterActionFenetre([this, ligne, colonne] { Modifier(ligne, colonne); });
  });
  return grille;
}

void TFormTableauEcheances::CreerCaseCascade() {
  CheckBoxCascade = new QCheckBox(QString::fromUtf8("&Répercuter en cascade les modifications"), this);
  CheckBoxCascade->setObjectName("CheckBoxCascade");
  CheckBoxCascade->setChecked(true);
}

void TFormTableauEcheances::CreerBoutons(bool FermerEnPremier) {
  // Creation order sets Qt's default tab order. BitBtnCalculer gets no connection here.
  if (FermerEnPremier) BitBtnFermer = BoutonFiche(this, "BitBtnFermer", "&Fermer");
  BitBtnCalculer = BoutonFiche(this, "BitBtnCalculer", "&Calculer");
  BitBtnEdition = BoutonFiche(this, "BitBtnEdition", "&Edition");
  if (!FermerEnPremier) BitBtnFermer = BoutonFiche(this, "BitBtnFermer", "&Fermer");
  connect(BitBtnEdition, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Imprimer(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
}

QHBoxLayout* TFormTableauEcheances::LigneBas(std::initializer_list<QWidget*> Options) {
  auto* bas = new QHBoxLayout;
  bas->addWidget(CheckBoxCascade);
  for (QWidget* w : Options) bas->addWidget(w);
  bas->addStretch();
  for (QPushButton* b : {BitBtnCalculer, BitBtnEdition, BitBtnFermer}) bas->addWidget(b);
  return bas;
}

}  // namespace kel
