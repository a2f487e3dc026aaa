// The two account columns of the work-in-progress grids (the assistant's and the settings'): the editor with its
// "..." and the chart's chooser it opens. Qt 6 Widgets, main thread.
#pragma once

#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "ui/qt/ChoixDansLignes.h"

namespace kel {

// The chooser "Sélection" over the chart's work-in-progress accounts (class 3 but 39) or variation accounts (603 and
// 713), opened on Code; true, Code the account chosen, on OK.
inline bool ChoisirCompteTEC(bool Travaux, std::string& Code) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Travaux ? "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE (CPT_CODE LIKE \"3*\") AND NOT (CPT_CODE LIKE \"39*\") "
                               "ORDER BY CPT_CODE"
                             : "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE (CPT_CODE LIKE \"713*\") OR (CPT_CODE LIKE \"603*\") "
                               "ORDER BY CPT_CODE");
  q->FieldByName("CPT_CODE").SetDisplayLabel("Compte");
  q->FieldByName("CPT_LIB").SetDisplayLabel("Libellé");
  if (!ChoisirDansLignes(*q, "Sélection", "Compte", "CPT_CODE", Code)) return false;
  Code = Trim(q->FieldByName("CPT_CODE").AsString());
  return true;
}

// The editor of the two account columns: the code, and its "..." opening the chart's chooser. The account of a
// row already stored is not typed over: only the chooser changes it.
class TDelegueCompteTEC : public QStyledItemDelegate {
public:
  TDelegueCompteTEC(QTableWidget* Grille, int ColonneCompte, std::function<void(int, int)> Choisir)
      : QStyledItemDelegate(Grille), FColonneCompte(ColonneCompte), FChoisir(std::move(Choisir)) {}
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex& Index) const override {
    auto* cadre = new QWidget(Parent);
    auto* l = new QHBoxLayout(cadre);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* e = new QLineEdit(cadre);
    e->setObjectName("EditCompteTEC");
    e->setMaxLength(13);
    e->setReadOnly(Index.column() == FColonneCompte && !Index.data(Qt::UserRole).toString().isEmpty());
    auto* b = new QToolButton(cadre);
    b->setObjectName("BoutonCompteTEC");
    b->setText("...");
    l->addWidget(e, 1);
    l->addWidget(b);
    cadre->setFocusProxy(e);
    const int ligne = Index.row(), colonne = Index.column();
    QObject::connect(b, &QToolButton::clicked, cadre, [this, cadre, ligne, colonne] {
      auto* moi = const_cast<TDelegueCompteTEC*>(this);
      moi->commitData(cadre);
      moi->closeEditor(cadre);
      FChoisir(ligne, colonne);
    });
    return cadre;
  }
  void setEditorData(QWidget* Editeur, const QModelIndex& Index) const override {
    if (auto* e = Editeur->findChild<QLineEdit*>()) e->setText(Index.data().toString());
  }
  void setModelData(QWidget* Editeur, QAbstractItemModel* Modele, const QModelIndex& Index) const override {
    auto* e = Editeur->findChild<QLineEdit*>();
    if (e != nullptr && !e->isReadOnly() && e->text() != Index.data().toString()) Modele->setData(Index, e->text());
  }

private:
  int FColonneCompte;
  std::function<void(int, int)> FChoisir;
};

}  // namespace kel
