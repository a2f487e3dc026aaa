// What the windows of a return's month rows (the customers' amounts due, the corrections) share
// (TFicheMoisTVA): the return they belong to, the grid over a memory copy of the rows with its pop-up menu, the
// row checked and stored as it is posted and deleted with the totals following, "&Fermer (+)" posting a pending
// row first, the title "Gestion des ... de la déclaration de <mois> <année>" and the keys of the grid. Each window
// gives its columns, its rows, how one is checked and stored, and its totals. Private to vat/qt. Qt 6 Widgets,
// main thread.
#pragma once

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/memtable/MemTable.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TFicheBDD.h"
#include "vat/common/TypesTVA.h"

namespace kel {

class TFicheMoisTVA : public TFicheBDD {
  Q_OBJECT
public:
  ~TFicheMoisTVA() override;

  // Set by the opener before showing.
  int32_t MoisD = 0, AnneeD = 0, CtCodeD = 0;
  bool NouvelD = false;  // the return is being generated: the rows may change
  TTypeTVA RegTVADecl = TTypeTVA::ttvaCA3;
  // The rows carried from the previous exercise on the opening return CtCodeD, in the gross VAT entry's first
  // tab: always editable, rates at today's date when undated, no closing button of its own.
  bool ReportEx = false;
  // After each row stored or deleted (the gross VAT entry's totals follow).
  std::function<void()> ApresModification;

  QAction* Ajouter1;
  QAction* Supprimer1;
  QPushButton* BitBtnFermer;

  void Ajouter1Click();
  void Supprimer1Click();
  // F4 on the column: the value chosen into the current row.
  virtual void ChoisirColonne(int Colonne) = 0;

protected:
  // The grid NomGrille with its Colonnes (the one of ColonneCode titled bold), a row posted once the amount of
  // ColonnePoster is left; ChampCode holds a row's stored number; Titre starts the window's title.
  TFicheMoisTVA(QWidget* Parent, const char* Nom, const char* NomGrille, std::vector<TColumn> Colonnes, int ColonneCode,
                int ColonnePoster, const char* ChampCode, std::string Titre);
  // A total, right-aligned.
  QLabel* Total(const char* Nom);
  // The bottom row (Gauche, when given, on its left; "&Fermer (+)" on its right), the window's size; the last step
  // of the constructor.
  void Terminer(QWidget* Gauche, int Largeur, int Hauteur);

  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

  // The rows read again into the window's copy of the table.
  virtual void RelireCopie() = 0;
  virtual void SupprimerLigne(int32_t Code) = 0;
  // The current row checked and stored (EAbort after the warning when it cannot be).
  virtual void AvantPost() = 0;
  virtual void CalculerTotaux() = 0;
  // The return's rows appended to FLignes, each posted.
  virtual void RemplirLignes() = 0;
  // The fields' display and typing, once the rows are loaded.
  virtual void ApresChargement() = 0;
  // What the window shows or hides for the return, before it shows.
  virtual void Disposer() {}
  // The work of each opening: the rows loaded.
  virtual void Ouvrir() { Charger(); }
  // Once a pending row is posted, the window closing.
  virtual void AvantFermeture() {}

  void Charger();
  // The cursor on the column after Colonne, in the current row.
  void ColonneSuivante(int Colonne);
  TDateTime DateDefaut() const;
  bool Modifiable() const { return NouvelD || ReportEx; }

  TDBGrid* FGrille;
  QMenu* FMenu;
  QVBoxLayout* Principal;
  TMemTable FLignes;
  TDataSource FSource;
  bool FChargement = false;

private:
  std::string FTitre;
};

}  // namespace kel
