// The saving of the reminder letters as PDF files, one per account: the file name from the firm's
// classification mask, the check of the chosen folder, and the report of what was treated. Main thread; no Qt.
#pragma once

#include <string>
#include <vector>

namespace kel {

struct TCompteRenduEnregRelance {
  bool Ged = false, Repertoire = false;
  std::string CheminGed, Dossier;
  int Classes = 0, NonClasses = 0, Enregistres = 0, NonEnregistres = 0;
  // The accounts not filed / not saved, joined by "; ".
  std::string TexteNonClasses, TexteNonEnregistres;
};

class TEnregRelance {
public:
  // The mask of the "CERT" classification entry with its tags, ".pdf" added, else "Relance <account>.pdf".
  static std::string NomFichierRelance(const std::string& Compte, const std::string& DateDeb, const std::string& DateFin);
  // The subject of a reminder e-mail: the same mask without extension, else "Relance".
  static std::string SujetMailRelance(const std::string& Compte, const std::string& DateDeb, const std::string& DateFin);
  // The name of a letter with linked invoices.
  static std::string VarianteAvecFactures(const std::string& Nom);
  // The French error of a folder the letters cannot be saved in; empty when they can.
  static std::string ControlerRepertoire(const std::string& Repertoire);
  // The lines of the report of a run.
  static std::vector<std::string> CompteRendu(const TCompteRenduEnregRelance& C);
};

}  // namespace kel
