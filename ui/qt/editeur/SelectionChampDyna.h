// The dynamic-field picker: an editor tool ("Ajout de champs dynamiques...") whose dialog lists the 138
// dynamic fields of a dossier and types the chosen code between square brackets at the editor's cursor,
// a comment code the caller's handler replaces when printing.
#pragma once

#include <QDialog>
#include <QStringList>
#include <QTableWidget>

#include <string>

#include "ui/qt/editeur/EditeurRTFEtendu.h"

namespace kel {

class TAttente;

struct TCodeLibelleChamp {
  std::string Code;
  std::string Libelle;
};

class TFormSelectionChampDyna : public QDialog {
  Q_OBJECT
public:
  explicit TFormSelectionChampDyna(QWidget* Parent = nullptr);
  // Lines made of a code, ";" and a label.
  QStringList LstChamp;
  TCodeLibelleChamp EnregCodeLibelle() const;
  // Fills the grid, then shows the dialog modally; true when closed with OK.
  bool AfficherFeuille();
  void RemplirGrille();
  void RemplirLignes(TAttente& Attente);
  QTableWidget* StringGridChampDyna = nullptr;
};

class TOutilSelectionChampDyna : public TOutilsEditeurRTF {
public:
  TOutilSelectionChampDyna();
  void Executer(TFormEditeurRTFEtendu& Sender) override;
};

TFormSelectionChampDyna& FormSelectionChampDyna();

}  // namespace kel
