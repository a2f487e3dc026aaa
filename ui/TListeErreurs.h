// The error list of checks and importers: one error or warning per line, and for some lines a link to a
// document. An importer reports each bad record here and carries on; who shows the list decides what
// happens next: the error-list window (TFormErreurs) lets the user continue or cancel, the batch program
// derives its own list and copies each line into the run report, the tests read it. No Qt here.
#pragma once

#include <map>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TListeErreurs {
public:
  virtual ~TListeErreurs() = default;

  // One error or warning line.
  virtual void Ajouter(const std::string& Ligne) { FLignes.push_back(Ligne); }
  const TStringList& Lignes() const { return FLignes; }
  TStringList& Lignes() { return FLignes; }
  bool EstVide() const { return FLignes.empty(); }
  int Nombre() const { return static_cast<int>(FLignes.size()); }
  void Vider() { FLignes.clear(); }

  // The links of the lines (line index from 0 -> document path or address): a copy of the pairs given;
  // nothing changes when none is given.
  void AlimenterDictionnaireLienErreur(const std::map<int, std::string>* DictionnaireLienErreur);
  // The dictionary exists from AlimenterDictionnaireLienErreur until OublierLiens.
  bool ADesLiens() const { return FAvecLiens; }
  // The link of a line; empty without a dictionary or a link.
  std::string Lien(int Index) const;
  void OublierLiens();

  // The unattended rule of the window during a UI macro: every line, without its double quotes, goes to
  // the macro report, in order; true (processing may go on) exactly when the list is empty.
  bool ReporterDansCompteRendu() const;

private:
  TStringList FLignes;
  std::map<int, std::string> FLiens;
  bool FAvecLiens = false;
};

}  // namespace kel
