// What the importers of a run share besides the file itself: the error list of the imports and its print
// rule (TFormIntErreurs), and the analytic-levels dialog in which the levels of an import are set when the
// dossier has none (TFormParamIntAna). Both hold the windows' logic and state without Qt; their windows,
// built with the user-interface framework, show this state and call these rules.
//
// The levels dialog never waits for an operator in a run without one: it is run through KELModal, whose
// batch runner answers Cancel at once and writes a report line naming the dialog, so the import goes on
// with its analytic settings unchanged. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/KELModal.h"
#include "ui/TListeErreurs.h"

namespace kel {

// The error list of the imports of a run: its lines are what the importers receive as their error list.
class TFormIntErreurs : public IFormeModale {
public:
  static constexpr const char* CaptionDefaut = "Contrôles";
  // The window's title, which is also the printed list's; a caller whose anomalies are not the imports'
  // gives its own.
  std::string Caption = CaptionDefaut;

  // Shows the list modally through KELModal; the modal result (without an operator: Cancel at once, with a
  // report line naming the window).
  int AfficherModal() { return KELModal::Executer(*this); }
  // IFormeModale: the window is the one the user-interface library registers; without one nothing is shown
  // (traced) and the answer is OK.
  std::string NomForme() const override { return "FormIntErreurs"; }
  int ExecuterModal() override;
  using TFenetre = std::function<int(TFormIntErreurs&)>;
  static void DefinirFenetre(TFenetre Fenetre);

  TListeErreurs& Liste() { return FListe; }
  const TListeErreurs& Liste() const { return FListe; }

  // The print button: an empty list shows the warning "Aucune information à imprimer !" and prints nothing;
  // otherwise the text-list report prints the lines under the caption as title.
  void Imprimer() const;

  // Another printing of the list (title, lines) for programs and tests that choose their own; without one
  // the list goes to the text-list report (ui/TQRTexteGestion.h), with a preview.
  using TImpression = std::function<void(const std::string& Titre, const TStringList& Lignes)>;
  static void DefinirImpression(TImpression Impression);

private:
  TListeErreurs FListe;
};

// Start and length (in characters) of the section code of one analytic level.
struct TFormatAna {
  int32_t Deb = 0;
  int32_t Lg = 0;
};

// The analytic-levels dialog: its six edits (start and length of levels 1 to 3, digits only) and four check
// boxes, what OK accepts, and what the caller reads after OK.
class TFormParamIntAna : public IFormeModale {
public:
  static constexpr const char* Caption = "Paramétrage de l'analytique";

  std::string EditDebN1, EditLgN1, EditDebN2, EditLgN2, EditDebN3, EditLgN3;
  bool CheckBoxAdapterGeneAna = false;
  bool CheckBoxCharges = false;
  bool CheckBoxProduits = false;
  bool CheckBoxBilan = false;

  // Key filter of the six edits: digits and backspace pass; any other key becomes 0 (dropped).
  static void FiltrerTouche(char32_t& Key);

  // The OK button: true when the dialog may close with OK. Otherwise a warning is shown and the dialog
  // stays open: no account type ticked or no start given, or a length above 5 characters.
  bool ValiderOK();

  // The levels from level 1 upward, up to the first empty start edit; an empty length reads as 0.
  std::vector<TFormatAna> Niveaux() const;

  // Runs the dialog modally through KELModal: mrOk when the operator closed it with OK; without an
  // operator mrCancel at once, with a report line.
  int Executer();

  // IFormeModale: the dialog's name, and the run of its window. The window is the one the user-interface
  // library registers; without one the answer is Cancel.
  std::string NomForme() const override { return "FormParamIntAna"; }
  int ExecuterModal() override;

  using TFenetre = std::function<int(TFormParamIntAna&)>;
  static void DefinirFenetre(TFenetre Fenetre);
};

}  // namespace kel
