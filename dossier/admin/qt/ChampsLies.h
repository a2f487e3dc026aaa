// The data-bound controls of the administration's record windows, made in a page's form layout and kept by
// the column they show; and the text being typed written into its row when a window closes or moves on.
#pragma once

#include <QWidget>

#include <map>
#include <string>
#include <vector>

#include "ui/qt/ControlesDonnees.h"

namespace kel {

class TChampsLies {
public:
  ~TChampsLies() { Detacher(); }
  // Each adds a row to Page's form layout.
  TDBEdit* AjouterEdit(QWidget* Page, const char* Libelle, TDataSource& Source, const std::string& Colonne, int Longueur = 0);
  TDBCheckBox* AjouterCase(QWidget* Page, const char* Libelle, TDataSource& Source, const std::string& Colonne);
  TDBRadioGroup* AjouterChoix(QWidget* Page, const char* Libelle, TDataSource& Source, const std::string& Colonne,
                              const std::vector<std::string>& Items, const std::vector<std::string>& Valeurs);
  // Unbinds every control (before the sources go).
  void Detacher();
  // The edits of Fenetre still holding typed text: written into their row (Garder) or dropped. The focus may
  // have gone to a button without the edit being told.
  static void QuitterSaisie(QWidget* Fenetre, bool Garder);

  std::map<std::string, TDBEdit*> Edits;
  std::map<std::string, TDBCheckBox*> Cases;
  std::map<std::string, TDBRadioGroup*> Groupes;
};

// The country chooser of the firm and dossier windows, over EDI_PAYS (opened on first use): true when a
// country was chosen, Pays then standing on it.
bool ChoisirPaysEDI(TMemTable& Pays, TDataSource& SourcePays);

}  // namespace kel
