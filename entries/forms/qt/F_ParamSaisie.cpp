// The column settings window of the grid entry (see the header).
#include "entries/forms/qt/F_ParamSaisie.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"

namespace kel {

namespace {

// Refills a list and restores a selection by row number. The row is clamped to the new content:
// with 3 rows, a request for 5 selects row 2 and a request for -1 selects row 0. An empty list is
// left without a current row, as the clamp would then have an upper bound of -1, below its lower
// one.
void Remplir(QListWidget& Liste, const std::vector<std::string>& Libelles, int Selection) {
  Liste.clear();
  for (const std::string& l : Libelles) Liste.addItem(QString::fromStdString(l));
  if (Liste.count() > 0) Liste.setCurrentRow(std::clamp(Selection, 0, Liste.count() - 1));
}

}  // namespace

TFormParamSaisie::TFormParamSaisie(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormParamSaisie");
  setWindowTitle("Paramétrage de la saisie comptable");
  auto* principal = new QVBoxLayout(this);
  PanelNature = new QWidget(this);
  auto* nature = new QHBoxLayout(PanelNature);
  nature->setContentsMargins(0, 0, 0, 0);
  nature->addWidget(new QLabel("Type Journal :", PanelNature));
  ComboNature = new QComboBox(PanelNature);
  // The position in this list is the nature number exchanged with FParam, from 0 for the first to
  // 5 for the last, so reordering the entries would change which settings are edited.
  for (const char* n : {"À nouveau", "Achat", "Vente", "Trésorerie", "Opérations diverses", "OD de situation"})
    ComboNature->addItem(n);
  nature->addWidget(ComboNature, 1);
  principal->addWidget(PanelNature);

  auto* listes = new QGridLayout();
  listes->addWidget(new QLabel("Champs utilisés dans la saisie", this), 0, 0);
  listes->addWidget(new QLabel("Champs disponibles", this), 0, 2);
  ListeUtilises = new QListWidget(this);
  ListeDisponibles = new QListWidget(this);
  listes->addWidget(ListeUtilises, 1, 0);
  listes->addWidget(ListeDisponibles, 1, 2);
  auto* boutons = new QVBoxLayout();
  BtnAjouter = new QPushButton("<", this);
  BtnRetirer = new QPushButton(">", this);
  BtnMonter = new QPushButton("Monter", this);
  BtnDescendre = new QPushButton("Descendre", this);
  for (QPushButton* b : {BtnAjouter, BtnRetirer, BtnMonter, BtnDescendre}) {
    b->setAutoDefault(false);
    boutons->addWidget(b);
  }
  boutons->addStretch(1);
  listes->addLayout(boutons, 1, 1);
  principal->addLayout(listes, 1);
  principal->addWidget(new QLabel("Les champs qui se terminent par le caractère '*' sont des champs obligatoires", this));
  auto* bas = new QHBoxLayout();
  BtnDefaut = new QPushButton("Valeur par &défaut", this);
  BtnValider = new QPushButton("&Valider", this);
  BtnAnnuler = new QPushButton("&Annuler", this);
  BtnDefaut->setAutoDefault(false);
  BtnAnnuler->setAutoDefault(false);
  bas->addWidget(BtnDefaut);
  bas->addStretch(1);
  bas->addWidget(BtnValider);
  bas->addWidget(BtnAnnuler);
  principal->addLayout(bas);
  resize(520, 420);

  connect(BtnAjouter, &QPushButton::clicked, this, [this] { Ajouter(); });
  connect(BtnRetirer, &QPushButton::clicked, this, [this] { Retirer(); });
  connect(ListeDisponibles, &QListWidget::itemDoubleClicked, this, [this] { Ajouter(); });
  connect(ListeUtilises, &QListWidget::itemDoubleClicked, this, [this] { Retirer(); });
  connect(BtnMonter, &QPushButton::clicked, this, [this] { Deplacer(true); });
  connect(BtnDescendre, &QPushButton::clicked, this, [this] { Deplacer(false); });
  // Connected after the combo is filled, because adding the first item already changes the current
  // index. At journal level the nature is not the user's choice, and an index of -1 means no
  // selection, so both are ignored.
  connect(ComboNature, &QComboBox::currentIndexChanged, this, [this](int Nature) {
    if (FParam.NiveauJournal() || Nature < 0) return;
    FParam.ChangerNature(Nature);
    Afficher(0, 0);
  });
  connect(BtnDefaut, &QPushButton::clicked, this, [this] {
    if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir rétablir les champs par défaut ?", mtConfirmation, mbYesNo) !=
        mrYes)
      return;
    FParam.RetablirParDefaut();
    Afficher(0, 0);
  });
  connect(BtnValider, &QPushButton::clicked, this, [this] {
    // accept() is reached only when Enregistrer returns normally; an exception leaves the window
    // open with the lists as they are.
    FParam.Enregistrer();
    accept();
  });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { reject(); });
}

// Ouvrir comes first because the level, the nature and both lists are read from FParam afterwards.
// The title and the nature panel are set in both branches, so that a window reused at another
// level does not keep the earlier state.
void TFormParamSaisie::Preparer() {
  FParam.Ouvrir();
  if (FParam.NiveauJournal()) {
    PanelNature->hide();
    setWindowTitle(QString::fromStdString(Format("Paramétrage saisie du journal \"%s\"", FParam.JnlCode())));
  } else {
    PanelNature->show();
    setWindowTitle("Paramétrage saisie comptable");
    // Setting the index would otherwise emit currentIndexChanged and run ChangerNature on settings
    // that have just been opened.
    const QSignalBlocker bloque(ComboNature);
    ComboNature->setCurrentIndex(FParam.Nature());
  }
  Afficher(0, 0);
}

int TFormParamSaisie::AfficherFeuille() {
  Preparer();
  TFormeModaleQt forme(*this);
  return KELModal::Executer(forme);
}

// Both lists are rebuilt from FParam after a change, so the widgets hold no state of their own
// except the current rows, which the callers pass in.
void TFormParamSaisie::Afficher(int SelectionUtilises, int SelectionDisponibles) {
  Remplir(*ListeUtilises, FParam.Utilises(), SelectionUtilises);
  Remplir(*ListeDisponibles, FParam.Disponibles(), SelectionDisponibles);
  BtnAjouter->setEnabled(!FParam.Disponibles().empty());
}

void TFormParamSaisie::Ajouter() {
  const int source = ListeDisponibles->currentRow();
  if (!FParam.Ajouter(source)) return;
  // The last used row becomes current, and the available list keeps its row number so that the
  // next column slides under the selection. With 4 used columns and available row 2 chosen, used
  // row 4 and available row 2 are current afterwards, which allows several additions in a row.
  Afficher(static_cast<int>(FParam.Utilises().size()) - 1, source);
}

void TFormParamSaisie::Retirer() {
  const int source = ListeUtilises->currentRow();
  // A refusal by FParam leaves both lists and their selections untouched, without a message.
  if (!FParam.Retirer(source)) return;
  Afficher(source, static_cast<int>(FParam.Disponibles().size()) - 1);
}

void TFormParamSaisie::Deplacer(bool Monter) {
  const int index = ListeUtilises->currentRow();
  if (!(Monter ? FParam.Monter(index) : FParam.Descendre(index))) {
    KelMessageDlg::Afficher("Déplacement impossible !", mtWarning, mbOKSeul);
    return;
  }
  // The selection follows the moved column, so repeated clicks carry the same one further: from
  // row 3, up selects row 2 and down selects row 4. The current row of the available list is read
  // before that list is rebuilt.
  Afficher(Monter ? index - 1 : index + 1, ListeDisponibles->currentRow());
}

}  // namespace kel
