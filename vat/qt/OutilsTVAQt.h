// What the VAT windows of this folder share: the run of an action whose refusal was already shown (EAbort) or
// whose business error shows its message, the buttons of a tree's window, the edits written before closing, the
// record chooser over a query, and the posting of a grid's row when Tab or Enter leaves one of its amount cells.
// Private to vat/qt.
#pragma once

#include <QAbstractItemDelegate>
#include <QDialog>
#include <QMetaObject>
#include <QPushButton>
#include <QString>
#include <QTreeWidget>

#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "data/memtable/MemTable.h"
#include "ui/qt/ChoixDansLignes.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/ExecuterActionFenetre.h"

namespace kel::tvaqt {

inline QString Q8(const std::string& Texte) { return QString::fromStdString(Texte); }

template <class F>
void Executer(F&& Action) {
  ExecuterActionAvertie(std::forward<F>(Action));
}

// The close button "BitBtnFermer" ("&Fermer", closing Fenetre with mrOk) and the buttons "XPBitBtnDevelop" and
// "XPBitBtnReplier" that expand and collapse every row of Arbre.
inline void BoutonsArbreTVA(QDialog& Fenetre, QTreeWidget& Arbre, QPushButton*& Fermer, QPushButton*& Developper,
                            QPushButton*& Replier) {
  Fermer = new QPushButton("&Fermer", &Fenetre);
  Fermer->setObjectName("BitBtnFermer");
  Developper = new QPushButton(QString::fromUtf8("&Développer (+)"), &Fenetre);
  Developper->setObjectName("XPBitBtnDevelop");
  Replier = new QPushButton("&Replier (-)", &Fenetre);
  Replier->setObjectName("XPBitBtnReplier");
  QObject::connect(Fermer, &QPushButton::clicked, &Fenetre, [&Fenetre] { Fenetre.done(mrOk); });
  QObject::connect(Developper, &QPushButton::clicked, &Arbre, [&Arbre] { Arbre.expandAll(); });
  QObject::connect(Replier, &QPushButton::clicked, &Arbre, [&Arbre] { Arbre.collapseAll(); });
}

// The pending edits of a window written before it closes: a failure keeps it open (Fermer false) and is passed on.
template <class F>
void ValiderAvantFermeture(bool& Fermer, F&& Valider) {
  try {
    Valider();
  } catch (...) {
    Fermer = false;
    throw;
  }
}

// The chooser over a query of the dossier, its columns headed by Titres; the chosen row's value of Champ, empty when
// cancelled.
inline std::string ChoisirDansRequete(const std::string& Requete, const char* Champ, const std::string& Titre,
                                      const std::string& Depart, const TTitresColonnes& Titres) {
  const std::unique_ptr<TKELQuery> q =
      ChoisirLigneRequete("DB_D_COMPTA", Requete, Champ, {.Titre = Titre, .Depart = Depart, .Titres = Titres});
  return q ? q->FieldByName(Champ).AsString() : std::string();
}

// Tab or Enter out of a cell from PremiereColonne on posts the row, once the cell's text is written (an editor
// closed by a refresh posts nothing).
inline void PosterApresMontant(TDBGrid& Grille, TMemTable& Table, int PremiereColonne, QObject* Contexte) {
  auto colonne = std::make_shared<int>(-1);
  QObject::connect(Grille.itemDelegate(), &QAbstractItemDelegate::commitData, Contexte,
                   [&Grille, colonne](QWidget*) { *colonne = Grille.currentIndex().column(); });
  QObject::connect(Grille.itemDelegate(), &QAbstractItemDelegate::closeEditor, Contexte,
                   [&Table, colonne, PremiereColonne, Contexte](QWidget*, QAbstractItemDelegate::EndEditHint Fin) {
                     const bool parTouche = Fin == QAbstractItemDelegate::EditNextItem ||
                                            Fin == QAbstractItemDelegate::EditPreviousItem ||
                                            Fin == QAbstractItemDelegate::SubmitModelCache;
                     const bool montant = *colonne >= PremiereColonne;
                     *colonne = -1;
                     if (!montant || !parTouche) return;
                     QMetaObject::invokeMethod(
                         Contexte,
                         [&Table] {
                           Executer([&Table] {
                             if (Table.State() == dsEdit || Table.State() == dsInsert) Table.Post();
                           });
                         },
                         Qt::QueuedConnection);
                   });
}

}  // namespace kel::tvaqt
