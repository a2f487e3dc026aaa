// Shared pieces of the link tests: a workspace with its report file and a test component installed, the
// trace lines kept while tracing is off, and doubles of the component's classes that record their calls.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dossier/tests/CommunsSecuriteTest.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/tests/FabriqueQuibTest.h"

namespace kel::test {

namespace KQ = KELQuibClientCOM;

// The trace lines written since the start of the case (tracing off: the cache).
inline std::string Traces() {
  TStringList lignes;
  KELLog::AjouterErreursEnCache(lignes);
  std::string r;
  for (const std::string& l : lignes) r += l + "\n";
  return r;
}

class TLiaisonQuibTest : public TEspaceTest {
protected:
  TComposantQuibTest Quib;
};

// The same with the commons open (firm "C1", no collaborator): the stored settings can be read.
class TLiaisonQuibCommunsTest : public TCommunsSecurite {
protected:
  TLiaisonQuibCommunsTest() { Ouvrir(); }
  TComposantQuibTest Quib;
};

// A connection service that records its calls and answers from what the test put in it.
class TConnexionFausse : public KQ::KELConnexion {
public:
  std::string errmsg() override { return Erreur; }
  std::string errmsgcomplet() override { return ErreurComplete; }
  bool setLog(const std::string& Fichier, bool Reinitialiser) override {
    Appels.push_back("setLog " + Fichier + (Reinitialiser ? " vider" : " ajouter"));
    return TraceAcceptee;
  }
  bool Connect(const std::string& U, const std::string& P, const std::string& S, const std::string& B) override {
    Appels.push_back("Connect " + U + " " + P + " " + S + " " + B);
    return ConnexionAcceptee;
  }
  bool isConnexionNomade() override { return Nomade; }
  bool isMySQLAccessible(const std::string& Serveur) override {
    Appels.push_back("isMySQLAccessible " + Serveur);
    return true;
  }
  void Deconnect() override { Appels.push_back("Deconnect"); }
  void SupprimerConnexionsEnAttente() override { Appels.push_back("SupprimerConnexionsEnAttente"); }
  void SupprimerConnexionQuibEnAttente() override { Appels.push_back("SupprimerConnexionQuibEnAttente"); }
  void DeconnectMaintenance() override { Appels.push_back("DeconnectMaintenance"); }
  void SupprimerConnexionSystemeEnAttente() override { Appels.push_back("SupprimerConnexionSystemeEnAttente"); }
  std::shared_ptr<KQ::Dossier> getDossier(const std::string& Code) override {
    Appels.push_back("getDossier " + Code);
    const auto it = Dossiers.find(Code);
    return it == Dossiers.end() ? nullptr : it->second;
  }
  std::shared_ptr<KQ::Dossier> getDossierProduction(const std::string& Code, int32_t Produit) override {
    Appels.push_back("getDossierProduction " + Code + " " + std::to_string(Produit));
    return getDossier(Code);
  }

  std::vector<std::string> Appels;
  std::string Erreur, ErreurComplete;
  bool TraceAcceptee = true;
  bool ConnexionAcceptee = true;
  bool Nomade = false;
  std::map<std::string, std::shared_ptr<KQ::Dossier>> Dossiers;
};

}  // namespace kel::test
