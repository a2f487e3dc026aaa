// The web platform's REST clients against an in-process HTTPS server: the address, the session header and
// its authentication, the query text kept between calls, and the answers each operation absorbs, returns or
// passes on.
#include "platformlink/U_WebServiceIPraxova.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "foundation/Conversions.h"
#include "platformlink/tests/OutilsPlateformeWebTest.h"
#include "platformlink/tests/OutilsQuibTest.h"
#include "ui/KELShell.h"

namespace kel {
namespace {

using json = nlohmann::json;
using test::Traces;

// Runs each REST client against Plateforme, an HTTPS server inside the test process, and checks
// both what the client sent and what it made of the answer. A test sets the reply, through
// Repondre or RepondreToujours, before calling an operation, then reads the recorded request with
// Derniere or Requetes. The session identifier and the connection token come from a simulated
// command line set by the constructor; a test that needs other values sets them again before it
// builds its client. The log is shared state too, and several tests search its text through Traces
// to prove that a secret stayed out or that a failure was noted.
class WebPraxova : public test::TLiaisonQuibTest {
protected:
  // The first value comes back in the UUID header, the second as the first path segment of the
  // requests, as in /jeton/api/v1/.
  WebPraxova() { test::LigneDeCommandeSession("session-secrete", "jeton"); }
  // Writes in binary so the uploaded bytes are exactly Contenu. The temporary stream is destroyed
  // at the end of its statement, which flushes and closes the file before the path is returned.
  std::string Fichier(const std::string& Nom, const std::string& Contenu) {
    const std::string chemin = Chemin("tmp") + "/" + Nom;
    std::ofstream(chemin, std::ios::binary) << Contenu;
    return chemin;
  }
  // The clients are locals of the test bodies, so they are destroyed before this server is.
  test::TPlateformeWebTest Plateforme;
};

TEST_F(WebPraxova, AdresseDuServeur) {
  // The scheme is matched whatever its case, the host is lowered and outer spaces are dropped.
  // Without a port the scheme decides, 443 for https and 80 otherwise; an address with no scheme
  // counts as http. Port() gives 0 for a port that is not a number.
  const struct {
    const char* Adresse;
    bool Https;
    const char* Serveur;
    int Port;
  } cas[] = {
      {"HTTP://Hote.Exemple.FR/Pool/iPraxova/", false, "hote.exemple.fr", 80},
      {"https://hote.exemple.fr", true, "hote.exemple.fr", 443},
      {"  https://hote.exemple.fr:8443/pool/ipraxova/x  ", true, "hote.exemple.fr", 8443},
      {"http://hote:abc/pool/iPraxova/", false, "hote", 0},
      {"hote/chemin", false, "hote", 80},
  };
  for (const auto& c : cas) {
    TWebServiceIPraxova w(c.Adresse);
    EXPECT_EQ(w.ModeHttps(), c.Https) << c.Adresse;
    EXPECT_EQ(w.Server(), c.Serveur) << c.Adresse;
    EXPECT_EQ(w.Port(), c.Port) << c.Adresse;
  }
  // A port in letters: no port in the address, the scheme's own.
  TWebServiceIPraxova w("http://hote:abc/pool/iPraxova/");
  // The path of the given address is dropped as well, leaving the root. LOG=0 reflects logging
  // being off.
  EXPECT_EQ(w.HTTP().Adresse(), "http://hote/?LOG=0");
}

TEST_F(WebPraxova, EnteteDeSessionSansTraceDeLIdentifiant) {
  {
    TWebServiceIPraxova w(Plateforme.Adresse());
    EXPECT_EQ(w.HTTP().Header(), "Content-Type: application/json; Accept-Charset=ISO8859-1\r\nUUID: session-secrete");
  }
  EXPECT_EQ(Traces().find("session-secrete"), std::string::npos) << Traces();
  // With an empty session identifier the UUID line disappears from the header altogether, instead
  // of being sent with no value.
  test::LigneDeCommandeSession("", "jeton");
  TWebServiceIPraxova w(Plateforme.Adresse());
  EXPECT_EQ(w.HTTP().Header(), "Content-Type: application/json; Accept-Charset=ISO8859-1");
}

TEST_F(WebPraxova, AuthentificationEtRattachementAuDossier) {
  test::LigneDeCommandeSession("", "");
  int statutRattachement = 200;
  // statutRattachement is captured by reference, so assigning it later changes the answer to the
  // second request without setting a new handler.
  Plateforme.Repondre = [&](const test::TRequetePlateforme& q, httplib::Response& r) {
    if (q.Chemin == "/cnx/api/v1/authentification")
      r.set_content(R"({"UUID":"u1","VariablesSession":{},"DOSSCOMPTA":"D1"})", "application/json");
    else if (statutRattachement == 200)
      r.set_content(R"({"UUID":"u2","DOSSCOMPTA":"D2"})", "application/json");
    else
      r.status = statutRattachement;
  };
  {
    // Already bound to the dossier: one request.
    TWebServiceIPraxova w(Plateforme.Adresse());
    // The first answer already names D1, the dossier asked for, so its identifier u1 is final.
    // Asking for D2 below makes the client send a second request to change dossier.
    EXPECT_EQ(w.Authentification("moi", "mot-de-passe", "D1"), "u1");
    ASSERT_EQ(Plateforme.Requetes().size(), 1u);
    const json corps = json::parse(Plateforme.Derniere().Corps);
    EXPECT_EQ(corps["Identifiant"], "moi");
    EXPECT_EQ(corps["MotDePasse"], "mot-de-passe");
    // The password is spelt differently from the JSON key MotDePasse, so this search can match the
    // value alone.
    EXPECT_EQ(Traces().find("mot-de-passe"), std::string::npos);
  }
  // Outcome of the second request: 200 replaces the identifier with u2, 400 keeps the u1 of the
  // first answer, and 500 gives no session at all.
  const struct {
    int Statut;
    const char* Attendu;
  } cas[] = {{200, "u2"}, {400, "u1"}, {500, ""}};
  for (const auto& c : cas) {
    // Clears the recorded requests, so that the count of two below belongs to this case alone.
    Plateforme.Oublier();
    statutRattachement = c.Statut;
    TWebServiceIPraxova w(Plateforme.Adresse());
    const std::string entete = w.HTTP().Header();
    EXPECT_EQ(w.Authentification("moi", "secret", "D2"), c.Attendu) << c.Statut;
    const auto requetes = Plateforme.Requetes();
    ASSERT_EQ(requetes.size(), 2u);
    EXPECT_EQ(requetes[1].Chemin, "/cnx/api/v1/sessions/dossier");
    // The body is a bare JSON string, quotes included, not an object.
    EXPECT_EQ(requetes[1].Corps, "\"D2\"");
    EXPECT_EQ(requetes[1].Entete("UUID"), "u1");
    EXPECT_EQ(requetes[1].Entete("CNX"), "cnx");
    // The second request goes out under u1 and an extra CNX header. The client's own header must
    // be back afterwards, even when that request failed with 500.
    EXPECT_EQ(w.HTTP().Header(), entete) << c.Statut;
  }
  // No accepted answer: no session.
  Plateforme.RepondreToujours(200, "{}");
  TWebServiceIPraxova w(Plateforme.Adresse());
  EXPECT_EQ(w.Authentification("moi", "secret", "D2"), "");
}

TEST_F(WebPraxova, TexteDeRequeteGardeEntreLesAppels) {
  Plateforme.RepondreToujours(200, "[]");
  TWebServiceIVarko w(Plateforme.Adresse());
  TListeDocument liste;
  w.GetDocuments(12, fdrReserve, liste);
  auto q = Plateforme.Derniere();
  EXPECT_EQ(q.Chemin, "/jeton/api/v1/panieres/types/12");
  EXPECT_EQ(q.Requete, "LOG=0&reservation=Reserves");
  EXPECT_EQ(q.Entete("UUID"), "session-secrete");
  // An operation that neither resets nor sets the query sends the previous one again.
  w.GetDocument(5);
  EXPECT_EQ(Plateforme.Derniere().Requete, "LOG=0&reservation=Reserves");
  // This operation resets the query, so the reservation filter left by GetDocuments no longer
  // narrows the list.
  w.GetToutLesDocuments(liste);
  EXPECT_EQ(Plateforme.Derniere().Requete, "LOG=0");
  // The logging state is read when the query is rebuilt: the same client now sends LOG=1. It is
  // switched off again at once because the state outlives this client.
  KELLog::Activer();
  w.SupprimerDocumentIVarko(7);
  KELLog::Desactiver();
  EXPECT_EQ(Plateforme.Derniere().Requete, "LOG=1&documentsIds=7");
  EXPECT_EQ(Plateforme.Derniere().Methode, "DELETE");
}

TEST_F(WebPraxova, ListesEtDocumentDuPanier) {
  Plateforme.Repondre = [](const test::TRequetePlateforme& q, httplib::Response& r) {
    if (q.Chemin.ends_with("/panieres/types"))
      r.set_content(R"([{"Id":3,"Libelle":"Achats","Famille":"_TYPE_FACTURES_ACHAT","Defaut":true},
                        {"Id":4,"Libelle":"Ventes","Famille":"_TYPE_FACTURES_VENTE","Defaut":false}])",
                    "application/json");
    else if (q.Chemin.ends_with("/panieres/types/3"))
      r.set_content(R"([{"Id":1,"Nom":"a.pdf"},{"Id":2,"Nom":"b.pdf"}])", "application/json");
    else if (q.Chemin.ends_with("/panieres/types/4"))
      r.set_content(R"([{"Id":9,"Nom":"c.pdf"}])", "application/json");
    else if (q.Chemin.ends_with("/factures-pic/document/8"))
      r.set_content(R"({"sUuidPic":"p-8","timestpDispo":"2025-03-07T10:00:00Z","iStatutCodePic":"205","idPdoc":8})",
                    "application/json");
    else
      r.set_content("pas du json", "text/plain");
  };
  TWebServiceIVarko w(Plateforme.Adresse());
  // The count takes two steps: the document types are loaded to find the one of the wanted family,
  // here 3, then its documents are listed and counted. The query checked below shows that the
  // count asks for unreserved documents.
  EXPECT_EQ(w.NombreDocumentParFamille(tfiFactureAchat), 2);
  EXPECT_EQ(Plateforme.Derniere().Requete, "LOG=0&reservation=NonReserves");
  // No type in the reply belongs to this family, which gives 0 and not an error.
  EXPECT_EQ(w.NombreDocumentParFamille(tfiOD), 0);
  TListeTypeDocument types;
  w.GetTypesDocuments(types);
  w.GetTypesDocuments(types);  // emptied before each load
  EXPECT_EQ(types.Count(), 2);

  auto pic = w.GetInfosDocumentPIC(8);
  EXPECT_EQ(pic->PicId, "p-8");
  // The reply holds the status as text, "205"; it is converted to a number.
  EXPECT_EQ(pic->StatutPIC, 205);
  EXPECT_EQ(pic->DocId, 8);
  // Dates are days with the time as a fraction, so 10:00 adds 10/24. The hour is kept as the reply
  // writes it, with no shift to local time.
  EXPECT_DOUBLE_EQ(pic->DateMiseADispo, EncodeDate(2025, 3, 7) + 10.0 / 24);
  // Any failure gives the empty platform data.
  pic = w.GetInfosDocumentPIC(9);
  // An empty identifier followed by two zeros makes "00". The caller gets an object to read even
  // on failure, whereas GetDocument below returns null for the same unreadable reply.
  EXPECT_EQ(pic->PicId + std::to_string(pic->StatutPIC) + std::to_string(pic->DocId), "00");
  EXPECT_EQ(w.GetDocument(9), nullptr);
}

TEST_F(WebPraxova, ReservationLiberationEtTransfert) {
  int statut = 200;
  std::string reponse = "true";
  Plateforme.Repondre = [&](const test::TRequetePlateforme&, httplib::Response& r) {
    r.status = statut;
    r.set_content(reponse, "text/plain");
  };
  TWebServiceIVarko w(Plateforme.Adresse());
  EXPECT_TRUE(w.ReserverDocument(5));
  EXPECT_EQ(Plateforme.Derniere().Methode, "PATCH");
  EXPECT_EQ(Plateforme.Derniere().Chemin, "/jeton/api/v1/panieres/documents/5/reserver");
  statut = 400;
  EXPECT_TRUE(w.ReserverDocument(5));  // already held: a reservation
  // The two operations treat refusals in opposite ways: a 400 is success for a reservation but
  // throws for a release, while a 500 throws for a reservation and gives false for a release.
  EXPECT_THROW(w.LibererDocument(5), EWebPostService);
  statut = 500;
  EXPECT_THROW(w.ReserverDocument(5), EWebPostService);
  EXPECT_FALSE(w.LibererDocument(5));
  EXPECT_EQ(w.Status(), "");

  // Transfer: refused without a request, refused by the platform, accepted.
  Plateforme.Oublier();
  // Results of the transfer: -1 when the arguments are refused locally (a zero date, a negative
  // identifier), 0 when the platform answers 400, and otherwise the new document's number. A 500
  // throws.
  EXPECT_EQ(w.TransfertDocumentEnGed(5, 7, 0, "f.pdf"), -1);
  EXPECT_EQ(w.TransfertDocumentEnGed(-1, 7, 45000, "f.pdf"), -1);
  EXPECT_TRUE(Plateforme.Requetes().empty());
  statut = 400;
  reponse = R"({"Message":"refusé"})";
  EXPECT_EQ(w.TransfertDocumentEnGed(5, 7, 45000, "f.pdf"), 0);
  // After a refusal the status and the raw body stay readable on the client, so the caller can
  // show the reason.
  EXPECT_EQ(w.Status(), "400");
  EXPECT_EQ(w.RetourValeur(), reponse);
  statut = 200;
  reponse = "812";
  // Noon on 14 March 2024. Taken as UTC, it is 1710417600 seconds after 1 January 1970, hence the
  // 1710417600000 milliseconds expected in DateEcriture.
  const double date = EncodeDate(2024, 3, 14) + 0.5;
  // The quote, the backslash and the accented letter must be escaped or encoded so that parsing
  // the body gives the same name back.
  EXPECT_EQ(w.TransfertDocumentEnGed(5, 7, date, "Facture \"mars\" \\ é.pdf"), 812);
  const json corps = json::parse(Plateforme.Derniere().Corps);
  EXPECT_EQ(corps["IdArboged"], 7);
  EXPECT_EQ(corps["DateEcriture"], "/Date(1710417600000)/");
  EXPECT_EQ(corps["NomDocument"], "Facture \"mars\" \\ é.pdf");
  statut = 500;
  EXPECT_THROW(w.TransfertDocumentEnGed(5, 7, date, "f.pdf"), EWebPostService);

  // The transfer by an id given as text: one path segment whatever it holds.
  statut = 200;
  EXPECT_FALSE(w.EnvoyerDocumentIVarkoDansGed("", 7, date, "f.pdf"));
  EXPECT_TRUE(w.EnvoyerDocumentIVarkoDansGed("12/../34?x=1", 7, date, "f.pdf"));
  // Slashes become %2F, the question mark %3F and the equals sign %3D. Left as they were, they
  // would add path segments or start a query and so address another resource.
  EXPECT_EQ(Plateforme.Derniere().Chemin, "/jeton/api/v1/panieres/documents/12%2F..%2F34%3Fx%3D1/transferer");
}

TEST_F(WebPraxova, TelechargementEtLectureDesFactures) {
  Plateforme.Repondre = [](const test::TRequetePlateforme& q, httplib::Response& r) {
    if (q.Chemin.ends_with("/5/fichier")) {
      // The length is given because the content holds a zero byte: built from the literal alone,
      // the string would stop after "%PDF".
      r.set_content(std::string("%PDF\0binaire", 12), "application/pdf");
      r.set_header("Content-Disposition", "attachment; filename=\"ma facture.pdf\"; size=12");
    } else if (q.Chemin.ends_with("/6/fichier") || q.Chemin.ends_with("/7/fichier")) {
      r.status = q.Chemin.ends_with("/6/fichier") ? 400 : 500;
      r.set_content(R"({"Message":"Document absent"})", "application/json");
    } else if (q.Chemin.ends_with("/ocr")) {
      // The slashes around the number matter: "/1/" matches document 1 but not the "v1" segment of
      // the path.
      r.set_content(q.Chemin.find("/1/") != std::string::npos ? "FALSE" : q.Chemin.find("/2/") != std::string::npos ? "" : "oui",
                    "text/plain");
    } else if (q.Chemin.ends_with("/ocr/facture") || q.Chemin.ends_with("/lad/facture")) {
      r.set_content(R"({"Siren":"123456789","Avoir":true,"MontantHT":[10000],"MontantTTC":120.5})", "application/json");
    }
  };
  TWebServiceIVarko w(Plateforme.Adresse());
  TMemoryStream flux;
  // The name is read between the quotes of Content-Disposition, so its space is kept and the size
  // parameter after it is ignored.
  EXPECT_EQ(w.DownloadDocument(5, flux), "ma facture.pdf");
  EXPECT_EQ(flux.Donnees, std::string("%PDF\0binaire", 12));
  // The client must let go of the caller's stream after the call, whether it succeeded or threw; a
  // pointer kept here would outlive the stream.
  EXPECT_EQ(w.HTTP().MemoryStreamFichier(), nullptr);
  TMemoryStream vide;
  EXPECT_EQ(w.DownloadDocument(6, vide), "");  // refused: an answer
  EXPECT_EQ(w.Status(), "400");
  EXPECT_THROW(w.DownloadDocument(7, vide), EWebPostService);
  EXPECT_EQ(w.HTTP().MemoryStreamFichier(), nullptr);

  EXPECT_FALSE(w.OCRDocumentDisponible(1));
  EXPECT_FALSE(w.OCRDocumentDisponible(2));
  // "FALSE" and an empty answer mean no; another text such as "oui" counts as yes.
  EXPECT_TRUE(w.OCRDocumentDisponible(3));

  EXPECT_NE(w.RecupererInfosLAD(4, 1).find("123456789"), std::string::npos);
  // The second argument selects the invoice kind: 1 sends Vente, 2 sends Achat.
  EXPECT_EQ(Plateforme.Derniere().Requete, "LOG=0&typeFacture=Vente");
  auto f = w.RecupererInfosFacture(4, 2);
  EXPECT_EQ(Plateforme.Derniere().Chemin, "/jeton/api/v2/panieres/documents/4/lad/facture");
  EXPECT_EQ(Plateforme.Derniere().Requete, "LOG=0&typeFacture=Achat");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Siren, "123456789");
  EXPECT_TRUE(f->Avoir);
  // MontantHT is kept as raw integers, 10000 staying 10000, while MontantTTC is a decimal amount
  // converted to Currency.
  EXPECT_EQ(f->MontantHT, std::vector<int32_t>{10000});
  EXPECT_EQ(f->MontantTTC, Currency::DepuisDouble(120.5));
}

TEST_F(WebPraxova, EnvoiDeFichiersEnFormulaire) {
  TWebServiceIVarko w(Plateforme.Adresse());
  const std::string entete = w.HTTP().Header();
  // A file that does not exist is refused before anything is sent.
  EXPECT_FALSE(w.EnvoyerDocument(Chemin("tmp") + "/absent.pdf", 3, "x"));
  EXPECT_TRUE(Plateforme.Requetes().empty());

  Plateforme.RepondreToujours(201, R"({"Nom":"f.pdf"})");
  const std::string fichier = Fichier("f.pdf", "contenu");
  EXPECT_TRUE(w.EnvoyerDocument(fichier, 3, "été"));
  // The reply has no Id, so the return value is -1 although the upload succeeded.
  EXPECT_EQ(w.RetourValeur(), "-1");
  auto q = Plateforme.Derniere();
  EXPECT_EQ(q.Chemin, "/jeton/api/v1/panieres/documents");
  EXPECT_EQ(q.Entete("UUID"), "session-secrete");
  ASSERT_EQ(q.Fichiers.count("type"), 1u);
  EXPECT_EQ(q.Fichiers.find("type")->second.content, "3");
  EXPECT_EQ(q.Fichiers.find("commentaire")->second.content, "\xE9t\xE9");  // the Windows code page
  EXPECT_EQ(q.Fichiers.find("file")->second.content, "contenu");
  // The form upload changes the client's header, form fields and file path. All three must return
  // to their earlier state, or the next call would go out with parts of this form.
  EXPECT_EQ(w.HTTP().Header(), entete);
  EXPECT_EQ(w.HTTP().Items().Count(), 0);
  EXPECT_EQ(w.HTTP().CheminFichier(), "");

  // The document store: a refusal is an answer, its message kept.
  TWebServiceGED ged(Plateforme.Adresse());
  Plateforme.RepondreToujours(200, R"({"Id":77})");
  EXPECT_TRUE(ged.EnvoyerDocumentGED(fichier, 12));
  EXPECT_EQ(ged.RetourValeur(), "77");
  EXPECT_EQ(Plateforme.Derniere().Fichiers.find("idArboged")->second.content, "12");
  Plateforme.RepondreToujours(400, R"({"Message":"Noeud inconnu"})");
  EXPECT_FALSE(ged.EnvoyerDocumentGED(fichier, 12));
  // The refusal text comes from the Message field when the body is JSON; a body that is not JSON
  // is kept whole, as with "Erreur brute" below.
  EXPECT_EQ(ged.RetourValeur(), "Noeud inconnu");
  Plateforme.RepondreToujours(400, "Erreur brute", "text/plain");
  EXPECT_FALSE(ged.EnvoyerDocumentGED(fichier, 12));
  EXPECT_EQ(ged.RetourValeur(), "Erreur brute");
  // The client still raises on failed posts after these absorbed refusals, so the tolerance of an
  // upload does not spread to later calls.
  EXPECT_TRUE(ged.HTTP().GenererExceptionPost());
}

TEST_F(WebPraxova, MagasinDeDocuments) {
  Plateforme.Repondre = [](const test::TRequetePlateforme& q, httplib::Response& r) {
    if (q.Chemin.ends_with("/ged/documents/filtrer"))
      r.set_content(R"([{"Id":1,"Nom":"a.pdf"}])", "application/json");
    else if (q.Chemin.ends_with("/ged/documents/3"))
      r.set_content(R"({"Document":{"Nom":"stocké.pdf","Diffusable":true}})", "application/json");
    else if (q.Chemin.ends_with("/fichier")) {
      r.set_content("octets", "application/octet-stream");
      r.set_header("Content-Disposition", "attachment; filename=\"g.pdf\"");
    } else
      r.set_content("{}", "application/json");
  };
  TWebServiceGED ged(Plateforme.Adresse());
  TListeDocument liste;
  ged.GetDocumentsGED({}, liste);
  // An empty list of identifiers is still sent, as an empty array.
  EXPECT_EQ(Plateforme.Derniere().Corps, R"({"Ids":[]})");
  ged.GetDocumentsGED({4, 5}, liste);
  EXPECT_EQ(Plateforme.Derniere().Corps, R"({"Ids":[4,5]})");
  // Both calls filled the same list and each reply held one document: a count of 1 shows that the
  // list is emptied before loading.
  EXPECT_EQ(liste.Count(), 1);
  // The name is nested under Document. When that object is absent, as in the {} answered for
  // document 4, the result is an empty name.
  EXPECT_EQ(ged.GetNomDocumentGED(3), "stocké.pdf");
  EXPECT_EQ(ged.GetNomDocumentGED(4), "");
  TMemoryStream flux;
  EXPECT_EQ(ged.DownloadDocumentGED(3, flux), "g.pdf");
  EXPECT_EQ(flux.Donnees, "octets");
  // An error answer is no document, whatever name it carries: no name to save it under.
  Plateforme.Repondre = [](const test::TRequetePlateforme&, httplib::Response& r) {
    r.status = 404;
    r.set_content("Document introuvable", "text/plain");
    r.set_header("Content-Disposition", "attachment; filename=\"g.pdf\"");
  };
  TMemoryStream erreur;
  // Starts with a value that is neither a valid result nor empty, so the final check passes only
  // if the call returned an empty name or threw.
  std::string nom = "?";
  try {
    nom = ged.DownloadDocumentGED(3, erreur);
  } catch (const std::exception&) {
    nom.clear();
  }
  EXPECT_EQ(nom, "");
}

TEST_F(WebPraxova, CompteBancaireQonto) {
  const struct {
    const char* Reponse;
    bool Attendu;
    // Trace tells whether the answer must leave an error in the log. "yes" cannot be read as a
    // boolean: it gives false and is logged. An empty answer gives false silently, and a number is
    // true unless it is 0.
    bool Trace;
  } cas[] = {{"TRUE", true, false}, {"false", false, false}, {"0", false, false}, {"2", true, false},
             {"yes", false, true},  {"", false, false}};
  for (const auto& c : cas) {
    Plateforme.RepondreToujours(200, c.Reponse, "text/plain");
    // A new log for each case; otherwise the error written for "yes" would still be found when the
    // empty answer is checked.
    KELLog::Finaliser();
    KELLog::CreerFichierLog(Chemin("tmp"), "rapport.rpt");
    TWebServiceQonto q(Plateforme.Adresse());
    EXPECT_EQ(q.DossierQontoActif(), c.Attendu) << c.Reponse;
    EXPECT_EQ(Traces().find("Erreur recupération Qonto DossierQontoActif") != std::string::npos, c.Trace) << c.Reponse;
  }
  EXPECT_EQ(Plateforme.Derniere().Chemin, "/jeton/iPraxova/Qonto/DossierActif");
  Plateforme.RepondreToujours(200, R"([{"montant":1}])");
  TWebServiceQonto q(Plateforme.Adresse());
  EXPECT_EQ(q.RecupererMouvBancaire("01/01/2025", "31/01/2025"), R"([{"montant":1}])");
  // The slashes of the dates are encoded, and this query carries no LOG parameter.
  EXPECT_EQ(Plateforme.Derniere().Requete, "&dateDebut=01%2F01%2F2025&dateFin=31%2F01%2F2025");
}

TEST_F(WebPraxova, RechercheDEntreprises) {
  TWebServiceIDossier d(Plateforme.Adresse());
  Plateforme.RepondreToujours(404, "Service absent", "text/plain");
  EXPECT_TRUE(d.RecupererInfosEntreprise("123", "Paris", "75", "75001").empty());
  EXPECT_EQ(d.MessageErreur(), "Service absent");
  Plateforme.RepondreToujours(200, "[]");
  EXPECT_TRUE(d.RecupererInfosEntreprise("123", "Paris", "75", "75001").empty());
  // A successful call clears the message left by the previous failure, so an empty result with an
  // empty message means that nothing was found.
  EXPECT_EQ(d.MessageErreur(), "");

  Plateforme.RepondreToujours(200, R"( [{"RaisonSociale":"ACME","Ville":"Lyon","APE":"6201Z","CodePostal":"69001"},
                                        {"RaisonSociale":"Autre"}] )");
  const TArrayOfInfosEntreprise r = d.RecupererInfosEntreprise("", "Saint-Jean & Cie", "69", "");
  ASSERT_EQ(r.size(), 2u);
  // The postal code of the reply is not carried into the result, which is why the joined text ends
  // with a bare separator.
  EXPECT_EQ(r[0].RaisonSociale + "|" + r[0].Ville + "|" + r[0].APE + "|" + r[0].CodePostal, "ACME|Lyon|6201Z|");
  EXPECT_EQ(r[1].RaisonSociale, "Autre");
  const auto q = Plateforme.Derniere();
  EXPECT_EQ(q.Chemin, "/jeton/iPraxova/iDossier/RecupererDossiersViaApiExterne");
  // Empty criteria are sent as empty parameters. The ampersand in the town must become %26, or it
  // would end the value and start another parameter.
  EXPECT_EQ(q.Requete, "&siren=&ville=Saint-Jean%20%26%20Cie&departement=69&codePostal=");

  Plateforme.RepondreToujours(200, R"([{"RaisonSociale":"ACME"}, 3])");
  // One element that is not an object discards the whole list, the readable first entry included,
  // and the failure is logged, not raised.
  EXPECT_TRUE(d.RecupererInfosEntreprise("", "", "", "").empty());
  EXPECT_NE(Traces().find("Erreur recupération des dossiers via API externe"), std::string::npos);
}

TEST_F(WebPraxova, StatutsDeFactureEtSuppressions) {
  TWebServicePic pic(Plateforme.Adresse());
  Plateforme.RepondreToujours(200, R"({"Succes":true,"MessageResultat":""})");
  auto r = pic.EnvoyerStatutFacture("uuid-1", 42, 211, "payée");
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->Succes);
  EXPECT_EQ(Plateforme.Derniere().Chemin, "/jeton/api/v1/comptabilite/factures-pic/statuts");
  // The second argument, 42, appears in neither the path nor the body.
  EXPECT_EQ(Plateforme.Derniere().Corps, R"({"UuidFacturePic":"uuid-1","Statut":211,"Commentaire":"payée"})");
  Plateforme.RepondreToujours(400, R"({"Succes":false,"MessageResultat":"Facture inconnue"})");
  r = pic.EnvoyerStatutFacture("uuid-1", 42, 211, "");
  // A 400 still yields a result object, so the caller learns the reason from MessageResultat and
  // not from an exception.
  ASSERT_NE(r, nullptr);
  EXPECT_FALSE(r->Succes);
  EXPECT_EQ(r->MessageResultat, "Facture inconnue");

  TWebServiceIVarko w(Plateforme.Adresse());
  Plateforme.RepondreToujours(204, "");
  // A 204 with no body counts as a successful deletion.
  EXPECT_TRUE(w.DeleteInfosDocumentPIC("p/1 2"));
  EXPECT_EQ(Plateforme.Derniere().Chemin, "/jeton/api/v1/comptabilite/factures-pic/SupprimerDocument/p%2F1%202");
  Plateforme.RepondreToujours(200, "");
  w.MiseAJourCodeErreurKEL("id\"x", 999);
  const json corps = json::parse(Plateforme.Derniere().Corps);
  EXPECT_EQ(corps["UuidFacturePic"], "id\"x");
  EXPECT_EQ(corps["CodeErreur"], 999);
}

// The basket page opens in the browser through the shell, with the session in its address but not in the trace.
TEST_F(WebPraxova, PageDuPanierDansLeNavigateur) {
  struct TShellNote : IShell {
    void Ouvrir(const std::string& D) override { Ouverts.push_back(D); }
    std::vector<std::string> Ouverts;
  };
  auto shell = std::make_shared<TShellNote>();
  KELShell::Definir(shell);
  TWebServiceIVarko w(Plateforme.Adresse());
  w.OuvrirIVarko();
  // The shell is shared by the whole process, so the double is removed before the checks: a
  // failing ASSERT leaves the test at once and would otherwise keep it installed. The local shared
  // pointer keeps its notes readable.
  KELShell::Definir(nullptr);
  ASSERT_EQ(shell->Ouverts.size(), 1u);
  EXPECT_EQ(shell->Ouverts[0], "https://localhost:" + std::to_string(Plateforme.Port()) +
                                   "/iPraxova?CMD=PANIEREWEB&CNX=jeton&UUID=session-secrete");
  EXPECT_EQ(Traces().find("session-secrete"), std::string::npos);
}

}  // namespace
}  // namespace kel
