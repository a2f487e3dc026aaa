// The web management service client against an HTTPS platform in the process: paths, methods, bodies and
// headers of the operations, the answers' mapping (documents as a list or a flag) and the server's reasons.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "dossier/tests/OutilsDossierTest.h"
#include "dossier/web/WebServiceJAFO.h"
#include "foundation/KELParametre.h"
#include "platformlink/tests/OutilsPlateformeWebTest.h"
#include "platformlink/tests/OutilsQuibTest.h"

namespace kel {
namespace {

using test::TRequetePlateforme;

// GoogleTest builds a new fixture for each test, so the platform, its port and the answer it was
// last given belong to one test. Tests set the command line and an answer first, then call the
// client and look at what the platform recorded.
class JAFO : public TEspaceTest {
protected:
  // The body runs after the members are built, so Plateforme, though declared last, already has
  // the port that Ligne puts in the URL.
  JAFO() { Ligne({"/UUID=session-1", "/CNX=cx"}); }

  // Rebuilds the program's parameters as if it had been started with this command line; a later
  // call replaces the earlier one. Entry 0 stands for the program name. The pointers in argv refer
  // to url and to the by-value Arguments, which both live until Construire returns.
  void Ligne(std::vector<std::string> Arguments) {
    const std::string url = "/URLIPRAXOVA=https://localhost:" + std::to_string(Plateforme.Port()) + "/comptabilite/";
    std::vector<const char*> argv{"programme", url.c_str()};
    for (const std::string& a : Arguments) argv.push_back(a.c_str());
    KELParametre::Construire(static_cast<int>(argv.size()), argv.data());
  }
  // The answer of every request: status, body and the server's reason header.
  void Repondre(int Statut, const std::string& Corps, const std::string& KELError = "") {
    // The captures are copies because the handler runs on later requests, after Repondre has
    // returned and its parameters are gone. It stays in place until the next Repondre, so one call
    // can serve several operations.
    Plateforme.Repondre = [=](const TRequetePlateforme&, httplib::Response& r) {
      r.status = Statut;
      r.set_content(Corps, "application/json");
      // An empty reason sends no header at all, which is how a test gets a failure without a
      // server reason.
      if (!KELError.empty()) r.set_header("KELError", KELError);
    };
  }
  // The expected path does not keep the "/comptabilite/" part of the configured URL:
  // "statutDemande" gives "/cx/iPraxova/KELJafoService.svc/statutDemande".
  static std::string Chemin(const char* Operation) { return std::string("/cx/iPraxova/KELJafoService.svc/") + Operation; }

  test::TPlateformeWebTest Plateforme;
};

TEST_F(JAFO, LesOperationsPartagentLaConnexionEtLesEntetes) {
  Repondre(200, "");
  TWebServiceJAFO jafo;
  EXPECT_EQ(jafo.WebPost().TimeOut(), 100000);
  jafo.DossierExisteDansJAFO();
  jafo.RecupererDateExport();
  jafo.SupprimerDemande();
  jafo.PreparerDemande();
  jafo.DemanderStatut();
  jafo.DemanderExportsComptable({"01/01/2025", "31/01/2025", true});
  // RecupererEcritureComptable throws EConvertError on an empty body, so it needs at least an
  // empty JSON object here.
  Repondre(200, "{}");
  jafo.RecupererEcritureComptable();
  jafo.SauvegarderDateExport({"31/01/2025 10:00:00"});
  Repondre(200, "");
  // The quotes in the label check that the JSON body escapes them.
  jafo.AjouteComptesComptables({{{"401DUP", "Dupont \"SA\"", ""}}});
  // 9876543210 is above 4294967295, the highest 32-bit value, so the expected body only matches if
  // the identifier stays 64-bit all the way.
  jafo.TransfereEcritureComptableGed({"E-12", 9876543210LL, "Facture"});

  struct TAttendu {
    const char* Methode;
    const char* Operation;
    std::string Corps;
  };
  // Rows follow the order of the calls above, since they are matched to the recorded requests by
  // position. Bodies are compared as text, so the order of the JSON keys counts too.
  const std::vector<TAttendu> attendus = {
      {"GET", "isJafoDossierExiste", ""},
      {"POST", "recupereDateExport", ""},
      {"GET", "supprimeDemande", ""},
      {"GET", "prepareDemande", ""},
      {"GET", "statutDemande", ""},
      {"POST", "demandeExportsComptable", R"({"datedebut":"01/01/2025","datefin":"31/01/2025","avecpj":true})"},
      {"POST", "recupereEcrituresComptable", ""},
      {"POST", "sauvegardeDateExport", R"({"dateexport":"31/01/2025 10:00:00"})"},
      {"POST", "ajouteComptesComptables",
       R"({"comptescomptables":[{"compteComptable":"401DUP","libelle":"Dupont \"SA\"","message":""}]})"},
      {"POST", "transfereEcritureComptableGed", R"({"idEcriture":"E-12","idPdc":9876543210,"nomEcriture":"Facture"})"},
  };
  const auto requetes = Plateforme.Requetes();
  // Fatal on purpose: the loop indexes requetes by the size of attendus and would read past its
  // end if a request were lacking.
  ASSERT_EQ(requetes.size(), attendus.size());
  for (size_t i = 0; i < attendus.size(); ++i) {
    SCOPED_TRACE(attendus[i].Operation);
    EXPECT_EQ(requetes[i].Methode, attendus[i].Methode);
    EXPECT_EQ(requetes[i].Chemin, Chemin(attendus[i].Operation));
    EXPECT_EQ(requetes[i].Corps, attendus[i].Corps);
    EXPECT_EQ(requetes[i].Entete("UUID"), "session-1");
    EXPECT_EQ(requetes[i].Entete("CNX"), "cx");
    EXPECT_EQ(requetes[i].Entete("Content-Type"), "application/json");
  }
}

TEST_F(JAFO, SansCnxAucunEnteteCnx) {
  // Replaces the fixture's command line before the client is built, this time without /CNX.
  Ligne({"/UUID=session-1"});
  Repondre(200, "true");
  TWebServiceJAFO jafo;
  EXPECT_TRUE(jafo.LeCnx().empty());
  EXPECT_TRUE(jafo.DossierExisteDansJAFO());
  // The "<absent>" marker tells a header that was not sent from one sent with an empty value.
  EXPECT_EQ(Plateforme.Derniere().Entete("CNX"), "<absent>");
  EXPECT_EQ(Plateforme.Derniere().Entete("UUID"), "session-1");
}

TEST_F(JAFO, DossierExisteSeulementPourTrueExact) {
  const std::vector<std::pair<std::string, bool>> cas = {
      {"true", true}, {"True", false}, {" true", false}, {"true ", false}, {"\"true\"", false}, {"", false},
      {"false", false}};
  // One client serves every case, and "true" comes first, so the refusals after it also show that
  // an earlier positive answer is not kept.
  TWebServiceJAFO jafo;
  for (const auto& [reponse, attendu] : cas) {
    Repondre(200, reponse);
    EXPECT_EQ(jafo.DossierExisteDansJAFO(), attendu) << "[" << reponse << "]";
  }
}

TEST_F(JAFO, StatutDeLaDemande) {
  TWebServiceJAFO jafo;
  Repondre(200, R"({"etat":"2","avancement":"100 %","errmsg":"","errmsgcomplet":""})");
  // The state arrives as a digit in a JSON string: "2" becomes Terminer here and "3" becomes
  // Erreur below.
  jafo.DemanderStatut();
  EXPECT_EQ(jafo.StatutDemande(), TStatutDemande::Terminer);
  EXPECT_EQ(jafo.Avancement(), "100 %");

  Repondre(200, R"({"etat":"3","avancement":"","errmsg":"Période close","errmsgcomplet":"détail"})");
  jafo.DemanderStatut();
  EXPECT_EQ(jafo.StatutDemande(), TStatutDemande::Erreur);
  EXPECT_EQ(jafo.ErrMsg(), "Période close");
  EXPECT_EQ(jafo.ErrComplet(), "détail");

  // An empty answer forgets the previous status and progress.
  Repondre(200, R"({"etat":"1","avancement":"40 %"})");
  // Only loads a state and "40 %" into the client, so that the empty answer that follows has
  // something to clear.
  jafo.DemanderStatut();
  Repondre(200, "");
  jafo.DemanderStatut();
  EXPECT_EQ(jafo.StatutDemande(), TStatutDemande::Aucune);
  EXPECT_EQ(jafo.Avancement(), "");

  // Three distinct failures end in the same exception: valid JSON that is not an object, text that
  // is not JSON, and a state that is not a number.
  for (const char* invalide : {"[1]", "pas du json", R"({"etat":"deux"})"}) {
    Repondre(200, invalide);
    EXPECT_THROW(jafo.DemanderStatut(), EConvertError) << invalide;
  }
}

TEST_F(JAFO, EcrituresEtPiecesJointesListeOuBooleen) {
  // The four entries cover the forms of piecesJointes: a list of identifiers, false, true, and the
  // field left out.
  Repondre(200, R"({"exports":[{"erreurExport":"","journaux":[{"codeJournal":"VT","libelleApplication":"Ventes",
    "ecrituresComptables":[
      {"id":"E1","date":"2025-01-03","numPiece":"F12","errPieces":"","piecesJointes":[12,15],
       "lignes":[{"libelleCompteComptable":"Client","compteComptable":"411","compteComptableAuxiliaire":"C01",
                  "montant":120.5,"isDebit":true,"libelleEcriture":"Fact. 12","date":"2025-01-03"}]},
      {"id":"E2","piecesJointes":false},
      {"id":"E3","piecesJointes":true},
      {"id":"E4"}]}]}]})");
  TWebServiceJAFO jafo;
  const auto exports = jafo.RecupererEcritureComptable();
  ASSERT_EQ(exports->KELExports.size(), 1u);
  // journal, and e below, refer into the object held by exports, which must outlive them. at(0)
  // throws on an empty list instead of reading out of bounds.
  const auto& journal = exports->KELExports[0].Journaux.at(0);
  EXPECT_EQ(journal.CodeJournal, "VT");
  EXPECT_EQ(journal.LibelleApplication, "Ventes");
  const auto& e = journal.EcrituresComptables;
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].FPiecesJointesInt, (std::vector<int64_t>{12, 15}));
  EXPECT_EQ(e[0].NumPiece, "F12");
  const TKELLigneEcriture& l = e[0].Lignes.at(0);
  EXPECT_EQ(l.CompteComptable, "411");
  EXPECT_EQ(l.CompteComptableAuxiliaire, "C01");
  EXPECT_DOUBLE_EQ(l.Montant, 120.5);
  EXPECT_TRUE(l.IsDebit);
  EXPECT_EQ(l.LibelleEcriture, "Fact. 12");
  EXPECT_TRUE(e[1].FPiecesJointesInt.empty());
  EXPECT_FALSE(e[1].FPiecesJointesBool);
  EXPECT_TRUE(e[2].FPiecesJointesBool);
  // A missing field reads the same as false: no identifiers and the flag down.
  EXPECT_TRUE(e[3].FPiecesJointesInt.empty());
  EXPECT_FALSE(e[3].FPiecesJointesBool);

  // Unlike DemanderStatut, an empty body is an error here. The last two cases are well-formed JSON
  // with a wrong type inside: a text identifier, and an object where exports must be a list.
  for (const char* invalide : {"", "[]", R"({"exports":[{"journaux":[{"ecrituresComptables":[{"piecesJointes":["a"]}]}]}]})",
                               R"({"exports":{"journaux":[]}})"}) {
    Repondre(200, invalide);
    EXPECT_THROW(jafo.RecupererEcritureComptable(), EConvertError) << invalide;
  }
}

TEST_F(JAFO, ComptesRenvoyesOuRien) {
  TWebServiceJAFO jafo;
  TKELComptesComptables envoi{{{"401A", "A", ""}}};
  Repondre(200, "");
  // An empty answer gives a null pointer and not an empty list, so callers must test the result
  // before using it.
  EXPECT_EQ(jafo.AjouteComptesComptables(envoi), nullptr);
  Repondre(200, R"({"comptescomptables":[{"compteComptable":"401A","libelle":"A","message":"existe déjà"}]})");
  const auto retour = jafo.AjouteComptesComptables(envoi);
  ASSERT_NE(retour, nullptr);
  ASSERT_EQ(retour->Comptescomptables.size(), 1u);
  EXPECT_EQ(retour->Comptescomptables[0].LeMessage, "existe déjà");
}

// Which operations put the server's reason in place of the exchange's message.
TEST_F(JAFO, RaisonDuServeur) {
  TWebServiceJAFO jafo;
  // Returns the text of the EWebPostService raised by Appel. An exception of another type passes
  // through and fails the test.
  auto message = [](const std::function<void()>& Appel) {
    try {
      Appel();
    } catch (const EWebPostService& e) {
      return std::string(e.what());
    }
    // This marker contains neither the reason nor "500", so an operation that wrongly succeeds
    // fails the checks below.
    return std::string("<aucune exception>");
  };
  Repondre(500, "corps", "Demande inconnue");
  for (auto appel : std::vector<std::function<void()>>{[&] { jafo.DemanderStatut(); },
                                                      [&] { jafo.RecupererEcritureComptable(); },
                                                      [&] { jafo.SauvegarderDateExport({"x"}); },
                                                      [&] { jafo.AjouteComptesComptables({}); },
                                                      [&] { jafo.TransfereEcritureComptableGed({}); }}) {
    const std::string m = message(appel);
    // KELError is read after the call, so it is the reason left by this very exchange.
    EXPECT_EQ(m, jafo.WebPost().KELError());
    EXPECT_NE(m.find("Demande inconnue"), std::string::npos) << m;
    // The status is missing from the text, which shows that the reason replaces the exchange's
    // message and is not added to it.
    EXPECT_EQ(m.find("500"), std::string::npos) << m;
  }
  // The others let the exchange's own failure through.
  for (auto appel : std::vector<std::function<void()>>{[&] { jafo.DossierExisteDansJAFO(); },
                                                      [&] { jafo.PreparerDemande(); },
                                                      [&] { jafo.DemanderExportsComptable({}); }}) {
    const std::string m = message(appel);
    EXPECT_EQ(m.find("Demande inconnue"), std::string::npos) << m;
    EXPECT_NE(m.find("500"), std::string::npos) << m;
  }
  // Without a reason, the exchange's message stays.
  Repondre(500, "corps");
  // The same client has just reported "Demande inconnue"; finding "500" shows that the earlier
  // reason does not stand in for the missing one.
  EXPECT_NE(message([&] { jafo.DemanderStatut(); }).find("500"), std::string::npos);

  // A refusal for want of a filing plan has its own text; the server's answer goes to the trace.
  Repondre(400, "Aucun plan de classement pour CSAI", "ignoré");
  // The reason header is filled as well, yet the fixed text wins over it for this body with status
  // 400.
  EXPECT_EQ(message([&] { jafo.TransfereEcritureComptableGed({"E1", 3, "n"}); }),
            "Vous devez définir un plan de classement GED pour la fonction CSAI");
  EXPECT_NE(test::Traces().find("Aucun plan de classement pour CSAI"), std::string::npos);

  Repondre(200, "OK-55");
  // On success the body is returned as plain text, without being parsed as JSON.
  EXPECT_EQ(jafo.TransfereEcritureComptableGed({"E1", 3, "n"}), "OK-55");
}

}  // namespace
}  // namespace kel
