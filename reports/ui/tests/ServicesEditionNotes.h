// Test doubles of the editions' outputs: a document store that notes each filing ("function code|line") and
// answers the identifier it is given, and a mail channel that notes each mail sent by the desktop client
// ("address|subject|first file").
#pragma once

#include <string>
#include <vector>

#include "dossier/context/NomsProgrammes.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

class TServicesGEDNote : public IServicesEditionGED {
public:
  explicit TServicesGEDNote(int Identifiant = 1) : FIdentifiant(Identifiant) {}
  std::vector<std::string> Lignes;
  int ArchiverDocumentGED(const std::string& FctCode, const std::string& Ligne, int, const TChoixUtilImpression&,
                          TDateTime, bool) override {
    Lignes.push_back(FctCode + "|" + Ligne);
    return FIdentifiant;
  }
  std::string CheminClassement(const std::string&) override { return ""; }
  bool DossierClasse() override { return true; }

private:
  int FIdentifiant;
};

class TMessagerieNote : public IMessagerie {
public:
  std::vector<std::string> Envois;
  bool ClientSuiteDisponible() override { return false; }
  bool EnvoyerParClientSuite(const std::string&, const std::string&, const std::string&,
                             const std::vector<std::string>&) override {
    return false;
  }
  bool EnvoyerParClientBureau(const std::string& A, const std::string& Sujet, const std::string&,
                              const std::vector<std::string>& Fichiers) override {
    Envois.push_back(A + "|" + Sujet + "|" + (Fichiers.empty() ? "" : Fichiers[0]));
    return true;
  }
};

}  // namespace kel
