// The shortcut reminder (see F_LibAbrgCptFrq.h).
#include "accounting/lettering/qt/F_LibAbrgCptFrq.h"

#include <QKeyEvent>
#include <QPointer>

#include <memory>
#include <string>

#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "entries/forms/qt/F_SaisieEcr.h"
#include "foundation/Format.h"

namespace kel {

namespace {

// Doubles as the mark of the horizontal layout: Basculer sets this width, and the toggle button
// compares the current width with it.
constexpr int LargeurHorizontale = 638;

// The group box's captions and texts, named as the layout looks them up.
void Remplir(QGroupBox* Groupe, const char* Prefixe, std::array<QLabel*, 10>& Libelles, std::array<TDBText*, 10>& Textes,
             const char* Champ) {
  for (int i = 0; i < 10; ++i) {
    Libelles[i] = new QLabel(QString::fromStdString(Format("%d:", i)), Groupe);
    // Basculer finds the labels again by these names (LabelLA3, DBTextLA3), so a change here must
    // be made there too.
    Libelles[i]->setObjectName(QString::fromStdString(Format("Label%s%d", Prefixe, i)));
    Textes[i] = new TDBText(Groupe);
    Textes[i]->setObjectName(QString::fromStdString(Format("DBText%s%d", Prefixe, i)));
    Textes[i]->Lien.SetDataField(Format("%s%d", Champ, i));
    Textes[i]->resize(100, 16);
  }
}

}  // namespace

TFormLibAbrgCptFrq::TFormLibAbrgCptFrq(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormLibAbrgCptFrq");
  setWindowTitle(QString::fromUtf8("Description des libellés abrégés et des comptes fréquents"));
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  BoutonBasculer = new QToolButton(this);
  BoutonBasculer->setObjectName("BoutonBasculer");
  BoutonBasculer->setToolTip("Affichage vertical/horizontal");
  BoutonBasculer->setGeometry(4, 4, 24, 22);
  // From 152 wide a click goes horizontal, from 638 back to the column; any other width, such as
  // 700 after a manual resize, goes horizontal first.
  connect(BoutonBasculer, &QToolButton::clicked, this, [this] { Basculer(width() != LargeurHorizontale); });
  GroupBoxLA = new QGroupBox(QString::fromUtf8("Libellés abrégés"), this);
  GroupBoxLA->setObjectName("GroupBoxLA");
  GroupBoxCF = new QGroupBox(QString::fromUtf8("Comptes fréquents"), this);
  GroupBoxCF->setObjectName("GroupBoxCF");
  Remplir(GroupBoxLA, "LA", LabelLA, DBTextLA, "CAB_LA");
  Remplir(GroupBoxCF, "CF", LabelCF, DBTextCF, "JNL_CF");
  ApresCreation();
  Basculer(false);
}

void TFormLibAbrgCptFrq::WDataSourceLibelle(TDataSource* Valeur) {
  for (TDBText* t : DBTextLA) t->Lien.SetDataSource(Valeur);
}

void TFormLibAbrgCptFrq::WDataSourceCptFrequent(TDataSource* Valeur) {
  for (TDBText* t : DBTextCF) t->Lien.SetDataSource(Valeur);
}

// The resize comes first because both group boxes take their width from the window. Horizontally
// the second box starts at 30 + 65 + 4 = 99, vertically at 30 + 257 + 4 = 291.
void TFormLibAbrgCptFrq::Basculer(bool Horizontal) {
  const int hauteurGroupe = Horizontal ? 65 : 257;
  if (Horizontal)
    resize(LargeurHorizontale, 197);
  else
    resize(152, 580);
  GroupBoxLA->setGeometry(4, 30, width() - 8, hauteurGroupe);
  GroupBoxCF->setGeometry(4, 30 + hauteurGroupe + 4, width() - 8, hauteurGroupe);
  for (QGroupBox* groupe : {GroupBoxLA, GroupBoxCF}) {
    for (int i = 0; i < 10; ++i) {
      // Number 7 lands in column 7 % 5 = 2 of the second row, at (248, 41), or at (8, 185) in the
      // single column.
      const int gauche = Horizontal ? 8 + 120 * (i % 5) : 8;
      const int haut = Horizontal ? (i < 5 ? 17 : 41) : 17 + 24 * i;
      // Both prefixes are tried on each box; the one belonging to the other box finds nothing,
      // hence the null tests below.
      for (const char* prefixe : {"LA", "CF"}) {
        QLabel* libelle = groupe->findChild<QLabel*>(QString::fromStdString(Format("Label%s%d", prefixe, i)),
                                                     Qt::FindDirectChildrenOnly);
        QLabel* texte = groupe->findChild<QLabel*>(QString::fromStdString(Format("DBText%s%d", prefixe, i)),
                                                   Qt::FindDirectChildrenOnly);
        if (libelle != nullptr) libelle->move(gauche, haut);
        if (texte != nullptr) texte->move(gauche + 16, haut);
      }
    }
  }
}

// Snaps a restored size to one of the two exact layouts: 700 x 200 becomes 638 x 197. A square
// window gets the column.
void TFormLibAbrgCptFrq::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // The orientation follows the size the window came back with.
  Basculer(height() < width());
}

void TFormLibAbrgCptFrq::KeyDown(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_F5 || Event->key() == Qt::Key_Escape) {
    Event->accept();
    close();
    return;
  }
  TFicheBDD::KeyDown(Event);
}

namespace {

// One reminder for the form, made on first use and kept (its place and size are saved as it closes).
class TAbregesSaisieQt : public IAbregesSaisie {
public:
  // The form is a child of the entry form that first showed it, so Qt may already have deleted it;
  // the QPointer is then null and the delete does nothing.
  ~TAbregesSaisieQt() override { delete FForm.data(); }

  bool Visible() const override { return FForm != nullptr && FForm->isVisible(); }
  void Masquer() override {
    if (Visible()) FForm->close();
  }
  void Afficher(QWidget* Form) override {
    // Form only serves as parent when a reminder has to be made; an existing one keeps its first
    // parent.
    if (FForm == nullptr) FForm = new TFormLibAbrgCptFrq(Form);
    FCabinet.SetDataSet(DataModuleBDDCompta().TableCABINET_PARAMETRE());
    FJournal.SetDataSet(DataModuleBDDCompta().TableJOURNAL());
    FForm->WDataSourceLibelle(&FCabinet);
    FForm->WDataSourceCptFrequent(&FJournal);
    FForm->show();
  }

private:
  QPointer<TFormLibAbrgCptFrq> FForm;
  // The form's texts point to these sources, so they must outlive it: the destructor body deletes
  // the form before the members go.
  TDataSource FCabinet, FJournal;
};

}  // namespace

void InstallerAbregesSaisieQt() { DefinirAbregesSaisie(std::make_shared<TAbregesSaisieQt>()); }

}  // namespace kel
