// The helps of the windows, without pixels: the online help (a window's help page, found by the window's
// name in a reference file, opened in the browser through IShell), the context help (a text attached to a
// control, found by window and control names in a second reference file), and the size rule of the hint
// window that shows it (ui/qt/TFormHintFenetre.h). Reference files are read in the ANSI code page (CP1252),
// so "¤" is the byte 0xA4 there. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kel {

class TAideEnLigne {
public:
  // Loads the reference file ("reference=value" lines) unless "/AIDE-" is given. ProgrammeCompta: the
  // accounting program, whose values are whole addresses. The base address comes from the settings
  // (AdresseAideParametree): none is built in.
  TAideEnLigne(const std::string& FichierAide, bool ProgrammeCompta);

  const std::string& Fichier() const { return fichier_; }
  // Help is on and the reference list holds something.
  bool AideDispo() const { return active_ && !refs_.empty(); }
  // Opens the page of the reference; 1 when an address went to the shell, 0 when nothing was opened (a
  // reference without page tells the user so).
  int AppelAide(const std::string& Reference, const std::string& ForcerParam = std::string());

  const std::string& URLAide() const { return urlAide_; }
  const std::string& ParamURL() const { return paramURL_; }

  // The help base address of an executable (name without folder, case ignored) for test (alpha) or released
  // versions: the setting "Software\VELTA-ROMIS\Aide", entry "<exe name>" or "<exe name>_Alpha"; empty
  // when not set.
  static std::string AdresseAideParametree(const std::string& NomExecutable, bool Alpha);

private:
  std::string fichier_;
  bool compta_;
  bool active_ = false;
  std::string urlAide_, paramURL_;
  std::map<std::string, std::string> refs_;  // upper-cased reference -> value
};

class TAideContextuelle {
public:
  explicit TAideContextuelle(const std::string& FichierAide);
  const std::string& Fichier() const { return fichier_; }
  bool AideDispo() const { return !refs_.empty(); }
  // The text for a control: the entry "FORM.CONTROL", else "CONTROL", else the control's hint; line breaks
  // restored ("¤" -> "\n"). Empty: nothing to show (also for a control without owner: NomForme empty).
  std::string Texte(const std::string& NomForme, const std::string& NomControle, const std::string& Hint) const;
  // Entries as read, "¤" between the lines of a text.
  const std::map<std::string, std::string>& Entrees() const { return refs_; }

private:
  std::string fichier_;
  std::map<std::string, std::string> refs_;
};

// The program's helps, made at start-up when their reference files exist (null: none). The program owns them.
void DefinirAidesProgramme(std::unique_ptr<TAideEnLigne> EnLigne, std::unique_ptr<TAideContextuelle> Contextuelle);
// Each one alone, the other kept.
void DefinirAideEnLigneProgramme(std::unique_ptr<TAideEnLigne> EnLigne);
void DefinirAideContextuelleProgramme(std::unique_ptr<TAideContextuelle> Contextuelle);
TAideEnLigne* AideEnLigneProgramme();
// Makes the program's helps from the reference files of the programs folder: "MRVAide.zen" (the accounting
// program) or "MRVAide.cor", and "MRVAide.ctx"; a missing file, or the switch "/AIDE-", gives no help.
void ChargerAidesProgramme(const std::string& RepertoireProgrammes, bool ProgrammeCompta);
TAideContextuelle* AideContextuelleProgramme();

// "¤" turned into line breaks.
std::string RestaurerSautsDeLigne(const std::string& Texte);

// Size of the hint window: the pixel widths of the text's lines (split at line breaks and "¤"), the height
// of "W". Width: widest + 48, at most 550, 80 when the widest line is under 32 pixels; a line whose width
// + 48 exceeds 550 counts as w / 502 + 1 lines; height: lines x height of "W" + 36, at most 170.
struct TTailleHint {
  int Largeur, Hauteur, Lignes;
};
TTailleHint TailleFenetreHint(const std::vector<int>& LargeursLignes, int HauteurW);
// The lines the size rule counts: the text cut at line breaks and at "¤".
std::vector<std::string> LignesHint(const std::string& Texte);

}  // namespace kel
