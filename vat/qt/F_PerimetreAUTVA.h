// The companies of a VAT group (single taxable person), "Liste des sociétés membres d'un groupe TVA assujetti
// unique". Perimeter mode: every member with its leaving and first-exercise marks, the head on yellow and the
// members the stored declaration does not hold yet on blue; the first-exercise mark toggled by a double click or
// the space bar (the cursor moves to the next row), or set on every row; "Génération..." stores the perimeter
// declaration's boxes once each member has its NAF code and the user agreed; "EDI-T&VA..." files the stored one. Group-return mode: only the members
// the group's return of the year takes in, under a note, without the perimeter's columns and buttons. Qt 6
// Widgets, main thread.
#pragma once

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <cstdint>

#include "ui/qt/KELFormes.h"
#include "vat/returns/PerimetreAUTVA.h"

namespace kel {

class TFormPerimetreAUTVA : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormPerimetreAUTVA(QWidget* Parent = nullptr);

  // Set by the caller before AfficherFeuille.
  bool GenerationDeclarationAssujettiUnique = false;
  int32_t AnneeDeclaration = 0;

  // Loads the members and, when Afficher, shows the window modally.
  void AfficherFeuille(bool Afficher);
  TPerimetreAUTVA& Perimetre() { return FPerimetre; }

  QLabel* LabelNote;
  QTableWidget* GrilleMembres;
  QLabel* LabelNouveauDossier;
  QPushButton* BitBtnSelect1erEx;
  QMenu* MenuSelect1erEx;
  QAction* MenuSelectTous;
  QAction* MenuDeselectTous;
  QPushButton* BitBtnGeneration;
  // The stored perimeter declaration handed to EDI-TVA; enabled once a declaration is stored.
  QPushButton* BitBtnEDI_TVA;
  QPushButton* BitBtnFermer;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Remplir();
  void BasculerLigne(int Ligne);
  void Generer();
  void EDITVA();

  TPerimetreAUTVA FPerimetre;
};

}  // namespace kel
