// The copy of an environment's programs and report-layout folders from a reference environment: only the
// delivered content listed by the reference folder's "livraison.kel" (one entry a line: "*" every file at the
// top, any other a folder or file path relative to the folder, its "*" removed), or, for personalised
// layouts, the whole report-layout folder and, with file commons, the commons' "C_Plaq*.mdb". The copy is
// this program's own (no shell); a folder equal to its source (case ignored) is left alone.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kel {

class TCopieRepertoiresConfig {
public:
  inline static const std::string FichierLivraison = "livraison.kel";

  // The marker's entries, "*" removed from every entry but the lone "*", empty lines skipped.
  static std::vector<std::string> EntreesLivraison(const std::string& Repertoire);
  // The reference has received the latest update: the marker is in both its folders.
  static bool ReferenceAJour(const std::string& RepProgramme, const std::string& RepEtats);
  // "Le répertoire des ... alimenter depuis un environnement de référence ?" for the folders to fill.
  static std::string Question(bool Programmes, bool Etats);

  // What the copy will bring, counted as the progress bar counts it.
  struct TCompte {
    int Fichiers = 0;   // the bar's maximum
    int Repertoires = 0;
    int FichiersDesRepertoires = 0;  // the part of Fichiers found in the folders counted
    // What a copied folder adds to the bar: the average number of files of the folders counted (the single
    // files, counted one each, left out).
    double Poids() const { return Repertoires ? static_cast<double>(FichiersDesRepertoires) / Repertoires : 0; }
  };
  static void CompterLivraison(const std::string& Source, TCompte& Compte);
  static void CompterPersonnalise(const std::string& Source, const std::string& CommunsSource, bool ConfigAccess,
                                  TCompte& Compte);

  // Progress: the amount to add to the bar.
  using TAvancer = std::function<void(double)>;
  static void CopierLivraison(const std::string& Source, const std::string& Destination, double Poids,
                              const TAvancer& Avancer);
  static void CopierPersonnalise(const std::string& Source, const std::string& Destination, double Poids,
                                 const std::string& CommunsSource, const std::string& CommunsDestination,
                                 bool ConfigAccess, const TAvancer& Avancer);
  // The bar's text: position over maximum, times 100, at most 100, and "%".
  static std::string Pourcentage(double Position, double Maximum);
  static constexpr const char* MessageTermine = "La copie s'est bien effectuée";
};

}  // namespace kel
