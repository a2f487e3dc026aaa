// The companies of a VAT group (single taxable person), "Liste des sociétés membres d'un groupe TVA assujetti
// unique". Perimeter mode: every member with its leaving and first-exercise marks, the head on yellow and the
// members the stored declaration does not hold yet on blue; the first-exercise mark toggled by a double click or
// the space bar (the cursor moves to the next row), or set on every row; "Génération..." stores the perimeter
// declaration's boxes once each member has its NAF code and the user agreed, then previews its pages with their
// filling window; "Aperçu..." previews the stored declaration; "EDI-T&VA..." files it. Group-return mode: only the members
// the group's return of the year takes in, under a note, without the perimeter's columns and buttons. Qt 6
// Widgets, main thread.
#pragma once

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <cstdint>
#include <memory>

#include "ui/qt/KELFormes.h"
#include "vat/returns/PerimetreAUTVA.h"

namespace kel {

class TPrevisualisation;
class TModificationFDP;

class TFormPerimetreAUTVA : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormPerimetreAUTVA(QWidget* Parent = nullptr);
  ~TFormPerimetreAUTVA() override;

  // Set by the caller before AfficherFeuille.
  bool GenerationDeclarationAssujettiUnique = false;
  int32_t AnneeDeclaration = 0;

  // Loads the members and, when Afficher, shows the window modally.
  void AfficherFeuille(bool Afficher);
  TPerimetreAUTVA& Perimetre() { return FPerimetre; }
  // The pages of the perimeter declaration: after a generation with the filling window over RAU_CERFA_TVA, else
  // the stored declaration as filed, on as many pages as it was made with. Each page's repeatable boxes ("#") are
  // numbered by the page's position.
  void AfficherDeclarationPerimetre(bool Generation);
  TPrevisualisation& Previsualisation() { return *FApercu; }
  TModificationFDP& ModificationFDP() { return *FModificationFDP; }

  QLabel* LabelNote;
  QTableWidget* GrilleMembres;
  QLabel* LabelNouveauDossier;
  QPushButton* BitBtnSelect1erEx;
  QMenu* MenuSelect1erEx;
  QAction* MenuSelectTous;
  QAction* MenuDeselectTous;
  QPushButton* BitBtnGeneration;
  // Enabled, as "EDI-T&VA...", once a declaration is stored.
  QPushButton* BitBtnApercu;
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
  std::unique_ptr<TPrevisualisation> FApercu;
  std::unique_ptr<TModificationFDP> FModificationFDP;
};

}  // namespace kel
