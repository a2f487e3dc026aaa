// Engines for the SQL builder's tests: they record what the builder sends them (which operation, the text,
// the parameters and tables, and whether the "already adapted" flag was up during the send), and a remote
// engine that answers the builder's question about its base. A database named TEST links one of them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/U_KELDAL.h"
#include "data/sql/KELSQL.h"
#include "data/tests/TMoteurTest.h"
#include "foundation/KELChaine.h"

namespace kel {

class TMoteurEnregistreur : public TMoteurTest {
public:
  struct TEnvoi {
    std::string Operation;
    TKELQueryInfos Infos;
    bool DejaAdaptee = false;
  };

  explicit TMoteurEnregistreur(std::string NomMoteur) : TMoteurTest(std::move(NomMoteur)) {}

  std::vector<TEnvoi> Envois;
  bool Echouer = false;

  void EnvoyerRequete(const std::string& Requete) override { Noter("EnvoyerRequete", {Requete, {}, {}}); }
  void EnvoyerRequeteParametree(const TKELQueryInfos& Infos) override { Noter("EnvoyerRequeteParametree", Infos); }

protected:
  void Noter(const std::string& Operation, const TKELQueryInfos& Infos) {
    Envois.push_back({Operation, Infos, RequeteDejaAdaptee()});
    if (Echouer) throw TKELDALException("Envoi refusé par le moteur");
  }
};

class TMoteurDistantSQL : public TMoteurEnregistreur, public IKELMoteurWebService {
public:
  TMoteurDistantSQL() : TMoteurEnregistreur("WS") {}
  bool Connecte = true;
  bool BaseMySQL = true;
  bool GetConnecte() const override { return Connecte; }
  bool GetBaseMySQL() const override {
    if (!Connecte) throw TKELDALException("La base de données n'est pas connectée !");
    return BaseMySQL;
  }
  std::string NomBaseDeDonnees() const override { return "COMPTA_0001"; }
  void EnvoyerRequeteSansAdaptation(const std::string& Requete) override {
    Noter("EnvoyerRequeteSansAdaptation", {Requete, {}, {}});
  }
};

// The database TEST on a recording engine (the engine outlives the database).
struct TBaseEnregistree {
  explicit TBaseEnregistree(std::unique_ptr<TMoteurEnregistreur> pMoteur) : Moteur(std::move(pMoteur)) {
    Base.SetName("BaseTest");
    Base.SetDatabaseName("TEST");
    Base.SetMoteur(Moteur.get());
  }
  explicit TBaseEnregistree(const std::string& NomMoteur)
      : TBaseEnregistree(std::make_unique<TMoteurEnregistreur>(NomMoteur)) {}

  // The text the engine received from one Executer.
  std::string Envoyer(const SQLRef<ISQL>& Noeud) {
    const size_t avant = Moteur->Envois.size();
    Noeud->Executer("TEST");
    EXPECT_EQ(Moteur->Envois.size(), avant + 1);
    return Moteur->Envois.empty() ? std::string() : Moteur->Envois.back().Infos.Chaine;
  }

  std::unique_ptr<TMoteurEnregistreur> Moteur;
  TKELDataBase Base;
};

// "NAME=value" for each parameter, the value in the process's text form, a null as "<Null>".
inline TStringList TexteParametres(const std::vector<TChampValeur>& Parametres) {
  TStringList r;
  for (const TChampValeur& p : Parametres) {
    r.push_back(p.Parametre + "=" + (p.Valeur.EstNull() ? "<Null>" : KELVariant::ConvertirEnChaine(p.Valeur)));
  }
  return r;
}

}  // namespace kel
