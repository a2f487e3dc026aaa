// The service links on test doubles of the component: the deposit basket (with its web transfer in company
// access, on a real HTTPS server), the document store, the progress table, invoice recognition, the smaller
// services, payroll and the deployment environments.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "data/remote/web/TWebPostService.h"
#include "data/remote/web/tests/ServeurHttpsTest.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELParametre.h"
#include "foundation/log/EGestion.h"
#include "platformlink/tests/OutilsQuibTest.h"

namespace kel {
namespace {

using test::TLiaisonQuibTest;
using test::TLiaisonQuibCommunsTest;
using test::Traces;
namespace KQ = KELQuibClientCOM;

// ---- Deposit basket --------------------------------------------------------------------------------------------

class TDepotFaux : public KQ::KELiVarko {
public:
  // Types 3 and 7 are the ones on offer. Since getType builds an object for whatever identifier it
  // is given, this list alone tells whether a type exists.
  std::shared_ptr<KQ::StringArray> getIDTypes() override { return std::make_shared<KQ::StringArray>(Types); }
  std::shared_ptr<KQ::KELTypeiVarko> getType(const std::string& Id) override {
    auto t = std::make_shared<KQ::KELTypeiVarko>();
    t->id = Id;
    t->libelle = "Type " + Id;
    return t;
  }
  // Every document is rejected by an exception, after the call is noted, to show what the link
  // makes of a failure inside the component.
  std::shared_ptr<KQ::KELInfoDociVarko> getInfoDocument(const std::string& Id) override {
    Appels.push_back("getInfoDocument " + Id);
    throw Exception("Document " + Id + " inconnu");
  }
  // Keeps the filter object itself, so a test can read field by field what the link asked for.
  std::shared_ptr<KQ::StringArray> getIDInfoDocuments(const std::shared_ptr<KQ::KELFiltreDociVarko>& Filtre) override {
    Filtres.push_back(Filtre);
    return std::make_shared<KQ::StringArray>();
  }
  // The arguments are joined into one line, with the path in brackets so that an empty path would
  // still show.
  std::string transfertDocumentEnGed(const std::string& Doc, const std::string& Noeud, const std::string& Chemin,
                                     const std::string& Date, const std::string& Nom) override {
    Appels.push_back("transfert " + Doc + " " + Noeud + " [" + Chemin + "] " + Date + " " + Nom);
    return Reponse;
  }
  KQ::StringArray Types{"3", "7"};
  std::vector<std::string> Appels;
  std::vector<std::shared_ptr<KQ::KELFiltreDociVarko>> Filtres;
  // The component answers with text, which the link has to turn into a number.
  std::string Reponse = "55";
};

class Depot : public TLiaisonQuibTest {
protected:
  // Composant is initialised where it is declared, before this body runs, so the factory receives
  // a live object. The test and the link then share it, which lets the test read the calls
  // afterwards.
  Depot() { Quib.Servir(&test::TFabriqueQuibTest::IVarko, std::shared_ptr<KQ::KELiVarko>(Composant)); }
  std::shared_ptr<TDepotFaux> Composant = std::make_shared<TDepotFaux>();
};

TEST_F(Depot, TransfertVersLaGed) {
  TIVarkoQuib lien;
  const double date = EncodeDate(2024, 3, 14);
  // A negative document, a negative node, a zero date and a negative date: each row has a single
  // bad value, so each check is exercised alone.
  const struct {
    int64_t Doc;
    int32_t Noeud;
    double Date;
  } refuses[] = {{-1, 5, date}, {10, -1, date}, {10, 5, 0}, {10, 5, -3}};
  for (const auto& r : refuses) EXPECT_EQ(lien.TransfertDocumentEnGed(r.Doc, r.Noeud, r.Date, "f.pdf"), -1);
  // The refusals are decided before the component is reached; -1 alone would not show that.
  EXPECT_TRUE(Composant->Appels.empty());
  // This number does not fit in 32 bits (the largest signed value is 2147483647), so a narrower
  // conversion on the way would change it.
  EXPECT_EQ(lien.TransfertDocumentEnGed(12345678901LL, 5, date, "f.pdf", "/tmp/f.pdf"), 55);
  EXPECT_EQ(Composant->Appels.back(), "transfert 12345678901 5 [/tmp/f.pdf] 20240314 f.pdf");
  Composant->Reponse = "erreur";
  // An answer that is not a number gives -1, the same value as a refused argument, not a
  // conversion error.
  EXPECT_EQ(lien.TransfertDocumentEnGed(10, 5, date, "f.pdf"), -1);
}

TEST_F(Depot, DocumentRejeteEtFiltreSansType) {
  TIVarkoQuib lien;
  // The component throws for this document. The link swallows that and returns a record that
  // carries just the number asked for and the default values.
  const TypeInfoDociVarko info = lien.RecupererInfosDocument(77);
  EXPECT_EQ(info.NumID, 77);
  EXPECT_EQ(info.TypeIVarko.Id, -1);
  EXPECT_EQ(info.TypeIVarko.Famille, -1);
  // True is the default here, not something read from the document, so it means nothing when the
  // rest of the record is empty.
  EXPECT_TRUE(info.FacturX);
  EXPECT_FALSE(info.Reserve);
  EXPECT_EQ(info.ID + info.NomFichier + info.TypeIVarko.Libelle, "");

  // The two flags are passed in opposite states in the two calls, so that swapping reserve and
  // prisEnCompte would show.
  lien.RecupererDocuments(7, true, false);
  // Type 99 is not on offer. The request still goes out, with no type in its filter, and the trace
  // keeps the number.
  lien.RecupererDocuments(99, false, true);
  ASSERT_EQ(Composant->Filtres.size(), 2u);
  // Asserted, because the next line dereferences the pointer.
  ASSERT_NE(Composant->Filtres[0]->typeNET, nullptr);
  EXPECT_EQ(Composant->Filtres[0]->typeNET->id, "7");
  EXPECT_TRUE(Composant->Filtres[0]->reserve);
  EXPECT_EQ(Composant->Filtres[1]->typeNET, nullptr);
  EXPECT_TRUE(Composant->Filtres[1]->prisEnCompte);
  EXPECT_NE(Traces().find("GetDocuments: 99"), std::string::npos);
  // A retyping of a document the basket rejects answers false.
  EXPECT_FALSE(lien.ModifierNomDocument(77, "nouveau.pdf"));
}

TEST_F(TLiaisonQuibTest, DecoupageRecoitLObjetDuDocument) {
  // The link is given a number but the component wants the document object, so the link must fetch
  // it first. 41 becomes the object with id "41", and the answer is 41 + 1 = 42; a null object
  // would give -1.
  struct TDepot : KQ::KELiVarko {
    std::shared_ptr<KQ::KELInfoDociVarko> getInfoDocument(const std::string& Id) override {
      auto i = std::make_shared<KQ::KELInfoDociVarko>();
      i->id = Id;
      return i;
    }
    int32_t DecouperPdfAvecIA(const std::shared_ptr<KQ::KELInfoDociVarko>& Doc) override {
      return Doc ? std::stoi(Doc->id) + 1 : -1;
    }
  };
  // The factory member is set directly, so each request makes a new component, which is enough
  // since no state is checked afterwards.
  Quib.Fabrique->IVarko = [] { return std::make_shared<TDepot>(); };
  TIVarkoQuib lien;
  EXPECT_EQ(lien.DecouperPdfAvecIA(41), 42);
  EXPECT_THROW(lien.DecouperEtRemplacerDocumentAvecROXA(41), EKELException);  // not served by this component
}

// Keeps the component of Depot registered, which lets the test show that it is not called, and
// adds an HTTPS server that records the request it receives.
class DepotWeb : public Depot {
protected:
  DepotWeb() {
    // The server presents a certificate issued by the tests' own authority, which the client must
    // know before the first request.
    TWebPostService::DefinirFichierCAParDefaut(test::CertificatsTest().CA);
    // The pattern accepts digits alone in place of the document number and captures them for the
    // check.
    Serveur.Serveur().Post(R"(/iPraxova/api/v1/panieres/documents/(\d+)/transferer)",
                           [this](const httplib::Request& q, httplib::Response& r) {
                             Document = q.matches[1];
                             Corps = q.body;
                             Uuid = q.get_header_value("UUID");
                             Cnx = q.get_header_value("CNX");
                             // A refusal carries its reason in the KELError header; the body holds
                             // another text, so the test can tell which of the two reaches the
                             // user.
                             if (Refus) {
                               r.status = 400;
                               r.set_header("KELError", "Document réservé par un autre collaborateur");
                               r.set_content("refus", "text/plain");
                             } else {
                               r.set_content(ReponseServeur, "text/plain");
                             }
                           });
    // The route is registered before the start, and the port is read after it to build the
    // address.
    Serveur.Demarrer();
    // The address ends in /comptabilite/ while the route begins at /iPraxova, so the transfer must
    // not add its path behind the one given here.
    const std::string url = "/URLIPRAXOVA=https://localhost:" + std::to_string(Serveur.Port()) + "/comptabilite/";
    // argv points into url, which therefore has to live until the parameters have been built. UUID
    // and CNX come back as request headers.
    const char* argv[] = {"programme", url.c_str(), "/UUID=u-123", "/CNX=jeton"};
    KELParametre::Construire(4, argv);
    // Set before the test creates its link, because the link settles how it works in company
    // access from its creation.
    DataModuleBDDCommun().SetModeAccesClient(true);
  }
  // The default authority file is static and outlives the fixture, so it is cleared for the tests
  // that follow.
  ~DepotWeb() override { TWebPostService::DefinirFichierCAParDefaut(""); }

  test::TServeurHttpTest Serveur;
  std::string Document, Corps, Uuid, Cnx;
  std::string ReponseServeur = "9001";
  bool Refus = false;
};

TEST_F(DepotWeb, TransfertParLaPlateformeEnAccesEntreprise) {
  TIVarkoQuib lien;  // nothing made below it in company access
  EXPECT_TRUE(Composant->Appels.empty());
  // Half a day is added because a date is counted in days, which puts a time of day into the value
  // sent.
  const double date = EncodeDate(2024, 3, 14) + 0.5;  // 14/03/2024 12:00
  // Quotes, a backslash and an accented letter in the name: the body stays valid JSON only if they
  // are escaped properly.
  EXPECT_EQ(lien.TransfertDocumentEnGed(42, 7, date, "Facture \"mars\" \\ é.pdf"), 9001);
  EXPECT_EQ(Document, "42");
  EXPECT_EQ(Uuid, "u-123");
  EXPECT_EQ(Cnx, "jeton");
  const nlohmann::json corps = nlohmann::json::parse(Corps);
  EXPECT_EQ(corps["IdArboged"], 7);
  // Milliseconds since 1 January 1970: 19796.5 days of 86400 seconds make 1710417600 seconds. Noon
  // is written as noon UTC, with no shift for the local time zone.
  EXPECT_EQ(corps["DateEcriture"], "/Date(1710417600000)/");
  EXPECT_EQ(corps["NomDocument"], "Facture \"mars\" \\ é.pdf");
  // The overload with a path does not go through the platform.
  EXPECT_EQ(lien.TransfertDocumentEnGed(42, 7, date, "f.pdf", "/tmp/f.pdf"), -1);

  ReponseServeur = "pas un nombre";
  // An accepted request with an unreadable answer gives -1, whereas a refusal by the server,
  // below, throws with the reason.
  EXPECT_EQ(lien.TransfertDocumentEnGed(42, 7, date, "f.pdf"), -1);
  Refus = true;
  try {
    lien.TransfertDocumentEnGed(42, 7, date, "f.pdf");
    // Reached just when the refusal raised nothing.
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_NE(std::string(e.what()).find("Document réservé par un autre collaborateur"), std::string::npos) << e.what();
  }
}

// ---- Document store --------------------------------------------------------------------------------------------

class TGedFausse : public KQ::KELGed {
public:
  // Keeps the prepared document and gives back the configured answer: an identifier, or "0" or an
  // empty text for a failure.
  std::string ajouteDocumentAuto(const std::shared_ptr<KQ::KELDocumentStockage>& Document) override {
    Documents.push_back(Document);
    return Reponse;
  }
  std::vector<std::shared_ptr<KQ::KELDocumentStockage>> Documents;
  std::string Reponse = "812";
};

TEST(DocumentStockage, CriteresEtHorodatage) {
  // Ten hours and five minutes are 605 minutes out of the 1440 in a day; this fraction becomes the
  // "1005" at the end of the stamp.
  const double date = EncodeDate(2024, 3, 14) + (10 * 60 + 5) / 1440.0;
  // The criteria are split at ";" and each piece at "=", with spaces trimmed on both sides. Of the
  // five pieces, the empty one and the one without a code are dropped; SEUL, which has no "=", is
  // kept with an empty value.
  auto d = TRecupKELGedBase::PreparerDocumentStockage("/f.pdf", "12", "Facture", "IMPORT", "2024",
                                                      "  TYPE = FACT ;;=SANSCODE; EXO=2024;SEUL", 2, date);
  EXPECT_EQ(d->DateHeureCreation, "202403141005");
  ASSERT_EQ(d->Criteres.size(), 3u);
  EXPECT_EQ(d->Criteres[0].Code + "=" + d->Criteres[0].Valeur, "TYPE=FACT");
  EXPECT_EQ(d->Criteres[1].Code + "=" + d->Criteres[1].Valeur, "EXO=2024");
  EXPECT_EQ(d->Criteres[2].Code + "=" + d->Criteres[2].Valeur, "SEUL=");
  EXPECT_EQ(d->iTypeSignature, 2);
  // A zero date means no date and gives an empty stamp, not the calendar's starting day.
  EXPECT_EQ(TRecupKELGedBase::PreparerDocumentStockage("", "", "", "", "", "", 0, 0)->DateHeureCreation, "");
}

TEST_F(TLiaisonQuibTest, DepotEnGedEtDernierNoeud) {
  auto ged = std::make_shared<TGedFausse>();
  Quib.Servir(&test::TFabriqueQuibTest::Ged, std::shared_ptr<KQ::KELGed>(ged));
  TRecupKELGed lien;
  EXPECT_EQ(lien.AjouterDocumentAuto("/f.pdf", "12", "F", "IMPORT", "2024", "", 0, 0, true), "812");
  // The last node is the one the document was filed under, 12, not the identifier 812 that the
  // store returned.
  EXPECT_EQ(lien.DernierArboGedId(), 12);
  // Both failure answers are handed back unchanged, and the last node returns to 0, so a caller
  // does not take the node of an earlier success for this one.
  for (const char* echec : {"0", ""}) {
    ged->Reponse = echec;
    EXPECT_EQ(lien.AjouterDocumentAuto("/f.pdf", "13", "F", "IMPORT", "2024", "", 0, 0, true), echec);
    EXPECT_EQ(lien.DernierArboGedId(), 0) << echec;
  }
  ged->Reponse = "abc";
  // Text that is neither a number nor a known failure is not passed on: it throws.
  EXPECT_THROW(lien.AjouterDocumentAuto("/f.pdf", "13", "F", "IMPORT", "2024", "", 0, 0, true), Exception);
}

// ---- Progress table --------------------------------------------------------------------------------------------

class TAvancementFaux : public KQ::KELAvancement {
public:
  // The refusal comes before the value is stored, so Valeurs holds just what was accepted.
  int32_t AjouteValeur(const std::shared_ptr<KQ::AvancementValeur>& Valeur) override {
    if (Refuser) throw Exception("refus");
    Valeurs.push_back(Valeur);
    return 1;
  }
  std::vector<std::shared_ptr<KQ::AvancementValeur>> Valeurs;
  bool Refuser = false;
};

TEST_F(TLiaisonQuibTest, ValeursDAvancement) {
  auto composant = std::make_shared<TAvancementFaux>();
  Quib.Servir(&test::TFabriqueQuibTest::Avancement, std::shared_ptr<KQ::KELAvancement>(composant));
  TAvancementQuibClient lien;
  // With a zero amount the count is what gets sent. The empty identifier and the zero states also
  // mean that no follow-up is attached.
  EXPECT_EQ(lien.AjouterValeur("TVA", "202403", "", "", 5, 0, 0, "", 0, 0, "", Currency()), 1);
  // The same count of 5 is passed, but an amount other than zero takes its place. The raw value
  // counts ten-thousandths, so 125000 is 12.5.
  EXPECT_EQ(lien.AjouterValeur("TVA", "202403", "", "", 5, 0, 0, "INF1", 2, 3, "DGFIP",
                               Currency::DepuisBrut(125000)),
            1);
  // Asserted, since both entries are dereferenced just below.
  ASSERT_EQ(composant->Valeurs.size(), 2u);
  const KQ::AvancementValeur& compte = *composant->Valeurs[0];
  EXPECT_TRUE(compte.NbRealiseDonne);
  EXPECT_EQ(compte.NbRealise, 5);
  EXPECT_FALSE(compte.MontantDonne);
  EXPECT_TRUE(compte.Suivis.empty());
  const KQ::AvancementValeur& montant = *composant->Valeurs[1];
  EXPECT_FALSE(montant.NbRealiseDonne);
  EXPECT_TRUE(montant.MontantDonne);
  EXPECT_DOUBLE_EQ(montant.Montant, 12.5);
  ASSERT_EQ(montant.Suivis.size(), 2u);
  // Type and state are packed into one number: type 1 with state 2 gives 12, and type 2 with state
  // 3 gives 23. The two states passed to the call thus become one follow-up each, numbered in that
  // order.
  EXPECT_EQ(montant.Suivis[0].TypeSuivi * 10 + montant.Suivis[0].EtatSuivi, 12);
  EXPECT_EQ(montant.Suivis[1].TypeSuivi * 10 + montant.Suivis[1].EtatSuivi, 23);
  // Each follow-up carries the identifier and the recipient itself; checking the second shows that
  // they are not put on the first alone.
  EXPECT_EQ(montant.Suivis[1].idInfent + "|" + montant.Suivis[1].Destinataire, "INF1|DGFIP");

  composant->Refuser = true;
  // An exception from the component becomes the return code 3; the caller sees no exception.
  EXPECT_EQ(lien.AjouterValeur("TVA", "202404", "", "", 1, 0, 0, "", 0, 0, "", Currency()), 3);
  // A member the component does not serve fails the same way.
  EXPECT_FALSE(lien.AjouterFamille("F1", "Fiscal", 1, 0));
  // Failures pile up in the link in call order, each with the method's name and its first two
  // arguments, so the caller can report them together at the end.
  EXPECT_EQ(lien.ListErreur(), (TStringList{"AjouterValeur: TVA | 202404", "AjouterFamille: F1 | Fiscal"}));
}

TEST(Avancement, FormatsEtEtats) {
  // Month and day are padded to two digits; without this, texts of different lengths would no
  // longer sort by date.
  EXPECT_EQ(FormaterAAAAMMJJ(2024, 3, 7), "20240307");
  EXPECT_EQ(FormaterAAAAMMJJ(2024, 12, 31), "20241231");
  EXPECT_EQ(FormaterAAAAMM(2024, 11), "202411");
  EXPECT_EQ(FormaterAAAAMM(2024, 1), "202401");
  // The level must be exactly one capital letter. Lower case, an empty text or two known letters
  // together give 0, the state for no match.
  const std::pair<const char*, int32_t> etats[] = {{"A", 1}, {"P", 2}, {"T", 3}, {"a", 0}, {"", 0}, {"AT", 0}};
  for (const auto& [niveau, etat] : etats) EXPECT_EQ(EtatSuiviAvancement(niveau), etat) << niveau;
}

// ---- Invoice recognition ---------------------------------------------------------------------------------------

std::shared_ptr<KQ::KELMontantHT> Ligne(const char* HT, const char* TVA, int32_t Taux) {
  auto l = std::make_shared<KQ::KELMontantHT>();
  // A null text leaves the whole position out, which differs from a position whose text cannot be
  // read. The numbers differ from one member to the next, so that a swapped coordinate shows.
  if (HT) l->HT = std::make_shared<KQ::KELPosition>(KQ::KELPosition{HT, 1, 2, 3, 4, 5});
  if (TVA) l->TVA = std::make_shared<KQ::KELPosition>(KQ::KELPosition{TVA, 6, 7, 8, 9, 2});
  l->taux = Taux;
  return l;
}

TEST(LectureFacture, MontantsDesLignesDeBase) {
  KQ::KELFacture f;
  f.MontantsHT = {Ligne("12345", "2469", 2000), Ligne("100", nullptr, 0), Ligne(nullptr, "5", 550),
                  Ligne("douze", "1", 550)};
  const TKELPositionMontant ht = TLiaisonROXABase::RecupererHT(f, 0);
  // Amounts arrive as whole hundredths: "12345" is 123.45, held as 1234500 ten-thousandths. The
  // rate is in hundredths too, so 2000 gives 20.
  EXPECT_EQ(ht.Montant, Currency::DepuisBrut(1234500));
  EXPECT_EQ(ht.Taux, Currency::DepuisEntier(20));
  // Four coordinates in one check: 1, 2, 3 and 4 make 1234, and any swap changes the number.
  EXPECT_EQ(ht.Left * 1000 + ht.Right * 100 + ht.Top * 10 + ht.Bottom, 1234);
  EXPECT_EQ(ht.Page, 5);
  const TKELPositionMontant tva = TLiaisonROXABase::RecupererTVA(f, 0);
  EXPECT_EQ(tva.Montant, Currency::DepuisBrut(246900));
  // The VAT sits on page 2 and the base on page 5, which shows that each amount keeps its own
  // position.
  EXPECT_EQ(tva.Page, 2);
  // A rate of 0 is a valid rate: the base amount of that line is still read.
  EXPECT_EQ(TLiaisonROXABase::RecupererHT(f, 1).Taux, Currency());
  EXPECT_EQ(TLiaisonROXABase::RecupererHT(f, 1).Montant, Currency::DepuisEntier(1));
  // No VAT position, no base position, an unreadable amount, a line out of range: the empty record.
  for (const auto& [position, tvaSeule] : std::vector<std::pair<int32_t, bool>>{{1, true}, {2, true}, {2, false},
                                                                                {9, false}}) {
    const TKELPositionMontant r = tvaSeule ? TLiaisonROXABase::RecupererTVA(f, position)
                                           : TLiaisonROXABase::RecupererHT(f, position);
    EXPECT_EQ(r.Montant, Currency()) << position;
    // Page 0 marks the empty record; a zero amount by itself could also be a real reading.
    EXPECT_EQ(r.Page, 0) << position;
  }
}

TEST(LectureFacture, TypeDeFactureEtEcheance) {
  KQ::KELFacture f;
  // The index is the place in this fixed list and the text must match exactly: another case or a
  // trailing space gives -1. "Inconnu" is a type in its own right, 6, and is not the same as an
  // unrecognised text.
  const std::pair<const char*, int32_t> types[] = {
      {"FactureCommerciale", 0}, {"Avoir", 1}, {"FactureRectificative", 2}, {"FactureAutofacturation", 3},
      {"AvoirAutofacturation", 4}, {"FactureAcompte", 5}, {"Inconnu", 6}, {"avoir", -1}, {"", -1}, {"Avoir ", -1}};
  for (const auto& [texte, index] : types) {
    f.typeFacture = texte;
    EXPECT_EQ(TLiaisonROXABase::RecupererTypeFacture(f), index) << texte;
  }
  // No due date reads as 0, not as an error.
  EXPECT_EQ(TLiaisonROXABase::RecupererDateEcheance(f), 0);
  f.dateEcheance = "20240415";
  EXPECT_EQ(TLiaisonROXABase::RecupererDateEcheance(f), EncodeDate(2024, 4, 15));
}

// DefiniTTC may still be running when the link has already given up, so it and the test meet on
// different threads. The mutex guards Retenu and Recu; Libere wakes the held answer, and Repondu
// wakes the test that waits for it. A test calls Retenir before the link's call, then Liberer,
// then RecuApresReponse.
class TRoxaFausse : public KQ::KELRoxa {
public:
  bool DefiniPiece(const std::string& Numero) override {
    Appels.push_back("DefiniPiece " + Numero);
    return true;
  }
  bool DefiniTTC(const std::string& Montant) override {
    // The wait below gives the mutex up while it sleeps; otherwise RecuMaintenant and Liberer
    // would block for as long as the answer is held.
    std::unique_lock<std::mutex> verrou(Mutex);
    // Ten seconds at most: a caller that waited for the answer then fails its check instead of hanging.
    Libere.wait_for(verrou, std::chrono::seconds(10), [this] { return !Retenu; });
    // Stored after the hold, never before it, so an empty Recu proves that the component has not
    // answered yet.
    Recu = Montant;
    Repondu.notify_all();
    return Reponse;
  }
  // Held: the component answers only once the test lets it go.
  void Retenir() {
    std::lock_guard<std::mutex> verrou(Mutex);
    Retenu = true;
  }
  void Liberer() {
    {
      // The inner block releases the mutex before the notification, so the thread that wakes up
      // can take it at once.
      std::lock_guard<std::mutex> verrou(Mutex);
      Retenu = false;
    }
    Libere.notify_all();
  }
  // What the component was given, waiting up to ten seconds for an answer still to come.
  std::string RecuApresReponse() {
    std::unique_lock<std::mutex> verrou(Mutex);
    // The condition is checked before sleeping, so an answer that came earlier is not missed. On a
    // timeout the text is still empty, and the caller's comparison fails.
    Repondu.wait_for(verrou, std::chrono::seconds(10), [this] { return !Recu.empty(); });
    return Recu;
  }
  // Does not wait for the answer: it tells what has arrived at this moment.
  std::string RecuMaintenant() {
    std::lock_guard<std::mutex> verrou(Mutex);
    return Recu;
  }
  std::vector<std::string> Appels;
  bool Reponse = true;

private:
  std::mutex Mutex;
  std::condition_variable Libere, Repondu;
  bool Retenu = false;
  std::string Recu;
};

class Reconnaissance : public TLiaisonQuibTest {
protected:
  Reconnaissance() { Quib.Servir(&test::TFabriqueQuibTest::Roxa, std::shared_ptr<KQ::KELRoxa>(Composant)); }
  // The delay is a static setting that the test lowers to 100, so it is put back to 5000 even when
  // an assertion stops the test early.
  ~Reconnaissance() override { TLiaisonROXABase::DefinirDelaiDefinirTTC(5000); }
  std::shared_ptr<TRoxaFausse> Composant = std::make_shared<TRoxaFausse>();
};

TEST_F(Reconnaissance, SaisiesEtDelaiDuTotal) {
  TLiaisonROXA lien;
  // An empty piece number is refused by the link itself, as the empty list of calls confirms.
  EXPECT_FALSE(lien.DefinirPieceSaisie(""));
  EXPECT_TRUE(Composant->Appels.empty());
  EXPECT_TRUE(lien.DefinirPieceSaisie("F12"));

  EXPECT_TRUE(lien.DefinirTTCSaisie("120,00"));
  Composant->Reponse = false;
  // A plain "no" from the component answers false as well, and leaves the name of the function in
  // the trace; a timeout leaves a different text.
  EXPECT_FALSE(lien.DefinirTTCSaisie("120,00"));
  EXPECT_NE(Traces().find("dans la fonction DefinirTTCSaisie()"), std::string::npos);

  // Past the limit: false while the component has still not answered (the call returns without waiting for
  // it), the late answer written into memory that still lives.
  TLiaisonROXABase::DefinirDelaiDefinirTTC(100);
  // The first component already holds "120,00". A new one starts with nothing received, which the
  // next checks rely on.
  Composant = std::make_shared<TRoxaFausse>();
  Quib.Servir(&test::TFabriqueQuibTest::Roxa, std::shared_ptr<KQ::KELRoxa>(Composant));
  // Held before the call, otherwise the component could answer within the delay.
  Composant->Retenir();
  {
    // The link lives in this block alone and is destroyed while the component is still held, so
    // the late answer cannot count on any memory belonging to the link.
    TLiaisonROXA court;
    EXPECT_FALSE(court.DefinirTTCSaisie("99,00"));
  }
  EXPECT_EQ(Composant->RecuMaintenant(), "");
  EXPECT_NE(Traces().find("DefinirTTCSaisie -> Timeout lors de l'appel à DefiniTTC()"), std::string::npos);
  // Let go once the link is gone: the call that was left behind then finishes, and its argument is
  // still intact.
  Composant->Liberer();
  EXPECT_EQ(Composant->RecuApresReponse(), "99,00");
}

// ---- Smaller services ------------------------------------------------------------------------------------------

TEST_F(TLiaisonQuibTest, ServicesDuComposant) {
  // The link chains two calls: it gets the list of establishments for a company number, then asks
  // for the details of each. Three identifiers therefore give three records, and the third bears
  // the name built from "3".
  struct TUtils : KQ::KELUtils {
    std::shared_ptr<KQ::StringArray> getSiretDossierFromSiren(const std::string& Siren, const std::string&,
                                                              const std::string&, const std::string&) override {
      // One particular number triggers the failure, so the same component serves both the normal
      // case and the failing one.
      if (Siren == "panne") throw Exception("service en panne");
      return std::make_shared<KQ::StringArray>(KQ::StringArray{"1", "2", "3"});
    }
    std::shared_ptr<KQ::KELInfoEntreprise> getInfoDossierFromSiret(const std::string& Siret) override {
      auto i = std::make_shared<KQ::KELInfoEntreprise>();
      i->RaisonSociale = "Etablissement " + Siret;
      return i;
    }
  };
  Quib.Fabrique->Utils = [] { return std::make_shared<TUtils>(); };
  TKELUtils utils;
  const TArrayOfInfosEntreprise infos = utils.RecupererInfosEntreprise("123456789", "", "", "");
  ASSERT_EQ(infos.size(), 3u);
  EXPECT_EQ(infos[2].RaisonSociale, "Etablissement 3");
  // What the component did not fill in comes back as empty text.
  for (const TInfosEntreprise& i : infos) EXPECT_EQ(i.CodePostal + i.Nic, "");
  // A failure of the service gives an empty list, which the caller cannot distinguish from a
  // company without establishments.
  EXPECT_TRUE(utils.RecupererInfosEntreprise("panne", "", "", "").empty());

  struct TAspOne : KQ::KELWSAspOne {
    std::shared_ptr<KQ::StringArray> RecupererCR(const std::string&, bool, bool) override {
      // Windows and Unix separators and a bare name: the link keeps what follows the last
      // separator of either kind.
      return std::make_shared<KQ::StringArray>(KQ::StringArray{"C:\\Recus\\CR1.xml", "/recus/CR2.xml", "CR3.xml"});
    }
    std::shared_ptr<KQ::StringArray> RecupererIdentifiantDestinataire(const std::string&) override {
      return std::make_shared<KQ::StringArray>(KQ::StringArray{"DGFIP", "INF9"});
    }
  };
  Quib.Fabrique->WSAspOne = [] { return std::make_shared<TAspOne>(); };
  TKELWSASPOne& asp = TKELWSASPOne::GetInstance();
  EXPECT_EQ(*asp.RecupererCR("D1", true, false), (TStringList{"CR1.xml", "CR2.xml", "CR3.xml"}));
  const TWSASPOneIdentDest dest = asp.RecupererIdentifiantDestinataire("D1");
  // The component returns a plain array whose order carries the meaning: the recipient first, the
  // identifier second.
  EXPECT_EQ(dest.Destinataire + "|" + dest.Infent, "DGFIP|INF9");
  // The shared instance outlives the test, so it is released here and the next user starts with a
  // new one instead of this component.
  TKELWSASPOne::LiberationInstance();

  struct TPic : KQ::KELPIC {
    std::string EnvoyerStatutFacture(const std::string&, const std::string&, double, int32_t,
                                     const std::string&) override {
      throw Exception("plateforme indisponible");
    }
  };
  Quib.Fabrique->PIC = [] { return std::make_shared<TPic>(); };
  // The exception stops at the link, and an empty status tells the caller that nothing was sent.
  EXPECT_EQ(TPIC().EnvoyerStatutFacture("uuid", "ACCEPTEE", 45000, 12, ""), "");

  struct TOutils : KQ::KELOutilsSql {
    // The failure is a plain false, and the reason has to be asked for with a second call; the
    // trace below shows that the link does so.
    bool supprime(const std::string&) override { return false; }
    std::string errmsgcomplet() override { return "base utilisée"; }
  };
  Quib.Fabrique->OutilsSql = [] { return std::make_shared<TOutils>(); };
  EXPECT_FALSE(TKELOutils::GetInstance().SupprimerBase("compta_d1"));
  EXPECT_NE(Traces().find("SupprimerBase -> SupprimerBase:base utilisée"), std::string::npos);
  TKELOutils::LibererInstance();
}

// ---- Deployment environments -----------------------------------------------------------------------------------

class TProductionFausse : public KQ::KELProduction {
public:
  // Notes each number asked for. An unknown one gives null, and a known one a copy, so a change
  // the link makes to it is not stored until setEnvironnement is called.
  std::shared_ptr<KQ::KELEnvironnement> getEnvironnement(const std::string& Numero) override {
    Appels.push_back("getEnvironnement " + Numero);
    const auto it = Environnements.find(Numero);
    return it == Environnements.end() ? nullptr : std::make_shared<KQ::KELEnvironnement>(it->second);
  }
  // Stores under the code and creates the entry when there is none, so creation and update are the
  // same call.
  bool setEnvironnement(const std::shared_ptr<KQ::KELEnvironnement>& e) override {
    Environnements[e->code] = *e;
    return true;
  }
  std::map<std::string, KQ::KELEnvironnement> Environnements;
  std::vector<std::string> Appels;
};

class Production : public TLiaisonQuibTest {
protected:
  Production() { Quib.Servir(&test::TFabriqueQuibTest::Production, std::shared_ptr<KQ::KELProduction>(Composant)); }
  // Puts a JSON text straight into the store, without going through the link's own writer, so that
  // damaged texts can be tried as well.
  void Json(const std::string& Numero, const std::string& Texte) {
    Composant->Environnements[Numero].code = Numero;
    Composant->Environnements[Numero].jsnSup = Texte;
  }
  std::shared_ptr<TProductionFausse> Composant = std::make_shared<TProductionFausse>();
};

TEST_F(Production, EnvironnementsEtReglagesJson) {
  TKELProduction lien;
  // -1 means no environment: the empty record is returned without a call to the component.
  EXPECT_EQ(lien.getEnvironnement("-1").Numero, "");
  EXPECT_TRUE(Composant->Appels.empty());

  TKELEnvironnement e;
  e.Numero = "3";
  e.Libelle = "Production";
  e.WinProgramme = "C:\\Prog";
  e.WinCommun = "C:\\Commun";
  e.WinConfigMaj = true;
  e.ProgrammeGED = 2;
  e.DocoraServeur = "srv";
  e.VerifierMiseAJour = true;
  // Not deployed: an empty JSON text; then deployed and read back.
  ASSERT_TRUE(lien.setEnvironnement(e, false));
  EXPECT_EQ(Composant->Environnements["3"].jsnSup, "");
  // Whether an environment is deployed is not stored by itself: it follows from the JSON text
  // being there or not.
  EXPECT_FALSE(lien.getEnvironnement("3").EstDeployeDansQuibClient);
  ASSERT_TRUE(lien.setEnvironnement(e, true));
  const std::string json = Composant->Environnements["3"].jsnSup;
  // The text itself is compared, not just its parsed content, because the order of the keys is
  // part of what is checked. Each backslash of the path is doubled in the JSON.
  EXPECT_EQ(json.find("{\"WinProgramme\":\"C:\\\\Prog\",\"WinCommun\""), 0u) << json;
  // ProgrammeGED must come after DOSRevUX and before NovaxelDossier, and is written as a number
  // without quotes.
  EXPECT_LT(json.find("\"DOSRevUX\""), json.find("\"ProgrammeGED\":2"));
  EXPECT_LT(json.find("\"ProgrammeGED\""), json.find("\"NovaxelDossier\""));
  EXPECT_EQ(json.find("DOSCommun"), std::string::npos);
  const TKELEnvironnement relu = lien.getEnvironnement("3");
  // Read back through the link, so writer and reader are checked against each other on texts,
  // flags and a number.
  EXPECT_TRUE(relu.EstDeployeDansQuibClient);
  EXPECT_EQ(relu.WinCommun + "|" + relu.DocoraServeur + "|" + relu.Libelle, "C:\\Commun|srv|Production");
  EXPECT_TRUE(relu.WinConfigMaj && relu.VerifierMiseAJour);
  EXPECT_EQ(relu.ProgrammeGED, 2);

  // An unknown number is created; deactivation keeps it with an empty JSON text.
  e.Numero = "8";
  // The component does not know number 8 yet: deactivating it stores the record with its label.
  ASSERT_TRUE(lien.DesactiverDeploiementEnvironnement(e));
  EXPECT_EQ(Composant->Environnements["8"].code, "8");
  EXPECT_EQ(Composant->Environnements["8"].libelle, "Production");
}

TEST_F(Production, JsonIncompletOuIllisible) {
  TKELEnvironnement modele;
  modele.Numero = "4";
  modele.WinCommun = "C:\\Commun";
  // Starts from a text that the link wrote itself, so every key is there, and each change below is
  // the one difference under test.
  nlohmann::json j = nlohmann::json::parse(TKELProduction::EcrireJsonConfig(modele));
  // WinProgramme may be missing and is then read as empty; the same removal applied to WinCommun,
  // further down, makes the whole text unusable.
  j.erase("WinProgramme");
  // The key in the JSON and the member it fills have different names: ServeurIVolte is read into
  // SrvSQLIVolte.
  j["ServeurIVolte"] = "ivolte:3306";
  j["WinConfigMaj"] = "oui";  // of the wrong kind: left as it was
  Json("4", j.dump());
  TKELProduction lien;
  const TKELEnvironnement sansProgramme = lien.getEnvironnement("4");
  EXPECT_EQ(sansProgramme.Numero, "4");
  EXPECT_EQ(sansProgramme.WinProgramme, "");
  EXPECT_EQ(sansProgramme.WinCommun, "C:\\Commun");
  EXPECT_EQ(sansProgramme.SrvSQLIVolte, "ivolte:3306");
  EXPECT_FALSE(sansProgramme.WinConfigMaj);
  // The scanned bank documents' folder under its other name "WinScorvi" reads the same.
  nlohmann::json scorvi = j;
  scorvi.erase("WinTresquin");
  scorvi["WinScorvi"] = "C:\\Releves";
  Json("6", scorvi.dump());
  const TKELEnvironnement autreNom = lien.getEnvironnement("6");
  EXPECT_EQ(autreNom.WinCommun + "|" + autreNom.WinTresquin, "C:\\Commun|C:\\Releves");
  // None of the tolerated differences above counts as a format error.
  EXPECT_EQ(Compter(Rapport(), "Erreur dans le format JSon"), 0u);

  // Two ways to be unusable: a valid text without its WinCommun key, and a text that is not JSON
  // at all. The first is made by a lambda from a copy, so j itself stays intact.
  for (const std::string& mauvais : {[&] {
                                       nlohmann::json k = j;
                                       k.erase("WinCommun");
                                       return k.dump();
                                     }(),
                                     std::string("{pas du json")}) {
    Json("5", mauvais);
    const TKELEnvironnement vide = lien.getEnvironnement("5");
    // The record comes back empty as a whole, number included, so a caller never gets an
    // environment that is half read.
    EXPECT_EQ(vide.Numero + vide.WinCommun + vide.JsonConfig, "") << mauvais;
  }
  // Exactly one message for each bad text, with the number of the environment.
  EXPECT_EQ(Compter(Rapport(), "Erreur dans le format JSon des informations de l'environnement 5 "), 2u);
}

// ---- Payroll ---------------------------------------------------------------------------------------------------

class TPaieFausse : public KQ::QuibKELPaie {
public:
  // Connecting returns nothing: success shows afterwards through EstConnecte, so the link has to
  // ask for it.
  void Connecter(const std::string&, const std::string&, const std::string&, const std::string&,
                 const std::string&) override {
    Appels.push_back("Connecter");
    Connecte = ConnexionAcceptee;
  }
  bool EstConnecte() override { return Connecte; }
  // The call is noted before the answer, so a refused selection appears in the list too.
  bool SetCodeDossier(const std::string& Code) override {
    Appels.push_back("SetCodeDossier " + Code);
    return Code != "REFUSE";
  }
  bool CreeMajBaseKELPaie(const std::string&) override {
    Appels.push_back("CreeMajBaseKELPaie");
    return true;
  }
  // The node is given whatever Erreur says, which makes it possible to test a value and an error
  // together.
  std::string RecupererArbogedidRetoursCRMs() override { return "321"; }
  std::string errmsg() override { return Erreur; }
  std::vector<std::string> Appels;
  bool ConnexionAcceptee = true;
  bool Connecte = false;
  std::string Erreur;
};

class Paie : public TLiaisonQuibCommunsTest {
protected:
  Paie() { Quib.Servir(&test::TFabriqueQuibTest::QuibPaie, std::shared_ptr<KQ::QuibKELPaie>(Composant)); }
  std::shared_ptr<TPaieFausse> Composant = std::make_shared<TPaieFausse>();
};

TEST_F(Paie, SelectionDuDossierMemoriseeOuOubliee) {
  TQuibClientKELPaie lien;
  // Not connected: the stored settings first.
  EXPECT_TRUE(lien.SelectionnerDossier("A1", true));
  EXPECT_TRUE(lien.SelectionnerDossier("A1", true));
  EXPECT_TRUE(lien.SelectionnerDossier("A1", false));
  // Three selections of the same dossier make one connection and two SetCodeDossier calls: a
  // dossier already in force can be taken from memory, and the second argument decides whether it
  // is sent again.
  EXPECT_EQ(Composant->Appels, (std::vector<std::string>{"Connecter", "SetCodeDossier A1", "SetCodeDossier A1"}));
  EXPECT_NE(Traces().find("FIQuibKELPaie.SetCodeDossier(\"A1\") = Vrai (/)"), std::string::npos);

  Composant->Appels.clear();
  // Creating the database begins by selecting the dossier. That is refused, so CreeMajBaseKELPaie
  // is not called, as the list below shows.
  EXPECT_FALSE(lien.CreerOuMajBasePaie("REFUSE"));
  // A refused code is not remembered, and the earlier A1 is forgotten as well; keeping it would
  // let later calls work on a dossier that is no longer selected.
  EXPECT_EQ(lien.CodeAdresse(), "");
  EXPECT_EQ(Compter(Rapport(), "FIQuibKELPaie.SetCodeDossier(\"REFUSE\") = Faux"), 1u);
  // Since nothing is remembered, the same code is sent to the component again: hence two entries
  // below.
  EXPECT_FALSE(lien.SelectionnerDossier("REFUSE", true));
  EXPECT_EQ(Composant->Appels, (std::vector<std::string>{"SetCodeDossier REFUSE", "SetCodeDossier REFUSE"}));
}

TEST_F(Paie, NoeudsDeClassement) {
  TQuibClientKELPaie lien;
  // Starts with a value, to show that the output is cleared even when the call fails.
  std::string noeud = "ancien";
  EXPECT_FALSE(lien.RecupererArbogedIdDSNADeposer(noeud));
  EXPECT_EQ(noeud, "");
  EXPECT_TRUE(Composant->Appels.empty());  // no connection made by itself
  EXPECT_EQ(Compter(Rapport(), "La classe TKELPaieQuibClientBase doit être connectée"), 1u);
  ASSERT_TRUE(lien.TQuibClientBasePaie::Connecter());
  // Connected but without a dossier: the second precondition is checked separately and has its own
  // message.
  EXPECT_FALSE(lien.RecupererArbogedidCRMs(noeud));
  EXPECT_EQ(Compter(Rapport(), "doit être rattachée à un code dossier"), 1u);
  ASSERT_TRUE(lien.SelectionnerDossier("A1"));
  // An error text beside a valid answer makes the result false although the node is filled in with
  // "321". The caller must go by the result, not by the node.
  Composant->Erreur = "avertissement";
  EXPECT_FALSE(lien.RecupererArbogedidCRMs(noeud));
  EXPECT_EQ(noeud, "321");
  Composant->Erreur.clear();
  EXPECT_TRUE(lien.RecupererArbogedidCRMs(noeud));
}

TEST_F(Paie, ModeleSansConnexion) {
  Composant->ConnexionAcceptee = false;
  TQuibClientKELPaie lien;
  // The link tries to connect by itself, once, and gives an empty document when that fails; no
  // dossier is selected after that.
  const TKELDocument doc = lien.RecupererModeleDossier("M1");
  EXPECT_EQ(doc.DocNom + doc.DaaId, "");
  EXPECT_EQ(Composant->Appels, std::vector<std::string>{"Connecter"});
}

TEST_F(TLiaisonQuibCommunsTest, CodeCabinetDUnDossierPaie) {
  EXPECT_EQ(TQuibClientKELPaie::GetCodeCabinet("A1"), "");  // no component
  struct TConnexion : test::TConnexionFausse {
    std::shared_ptr<KQ::Dossier> getDossier(const std::string& Code) override {
      // Just this code fails; the others go on to the base class, which looks them up in Dossiers.
      if (Code == "PANNE") throw Exception("base verrouillée");
      return TConnexionFausse::getDossier(Code);
    }
  };
  auto c = std::make_shared<TConnexion>();
  Quib.Servir(&test::TFabriqueQuibTest::Connexion, std::shared_ptr<KQ::KELConnexion>(c));
  auto d = std::make_shared<KQ::Dossier>();
  d->Societe = std::make_shared<KQ::Societe>();
  d->Societe->Code = "S1";
  c->Dossiers["A1"] = d;
  EXPECT_EQ(TQuibClientKELPaie::GetCodeCabinet(""), "");
  EXPECT_EQ(TQuibClientKELPaie::GetCodeCabinet("A1"), "S1");
  // An unknown dossier and an empty code both give an empty text; neither is an error.
  EXPECT_EQ(TQuibClientKELPaie::GetCodeCabinet("B2"), "");
  try {
    TQuibClientKELPaie::GetCodeCabinet("PANNE");
    ADD_FAILURE();
  } catch (const EConnexionQuib& e) {
    // rfind from position 0 tests the beginning of the message, so text added behind it does not
    // matter. The component's own reason must follow the general sentence.
    EXPECT_EQ(std::string(e.what()).rfind("Erreur lors de la communication avec Praxova ! base verrouillée", 0), 0u);
  }
  c->ConnexionAcceptee = false;
  // A refused connection gives an empty code, while a failure after connecting, as above, throws
  // EConnexionQuib.
  EXPECT_EQ(TQuibClientKELPaie::GetCodeCabinet("A1"), "");
}

}  // namespace
}  // namespace kel

// ---- Progress feed on a real dossier ---------------------------------------------------------------------------

namespace kel {
namespace {

class SuiviAvancement : public TDossierOuvertTest {};

TEST_F(SuiviAvancement, ActifSelonCabinetDossierEtParametrage) {
  // The table is emptied first, so that the row inserted below is the only one the setting can
  // come from.
  Sql("DELETE * FROM PARAMETRAGE", "DB_C_COMPTA");
  // The commons keep the setting as text, as a Boolean field writes it.
  Sql("INSERT INTO PARAMETRAGE (PAR_CODE, PAR_AVANCEMENT) VALUES (1, \"True\")", "DB_C_COMPTA");
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  ParametrageCommun().QuibClientSQLServeur = "quib.local";
  commun.EnregDossier().ADR_CODE = "A1";
  // The firm does not work with the component.
  commun.EnregCabinet().CAB_QUIB_CLIENT = 'N';
  // The setting is on and the dossier is known, so the firm's flag alone explains this answer.
  EXPECT_FALSE(SuiviAvancementActif());
  commun.EnregCabinet().CAB_QUIB_CLIENT = 'O';
  EXPECT_TRUE(SuiviAvancementActif());
  // A dossier unknown to the firm-client database.
  commun.EnregDossier().ADR_CODE = "  ";
  EXPECT_FALSE(SuiviAvancementActif());
  commun.EnregDossier().ADR_CODE = "A1";
  // What the suite's programs write for a flag reads as one; anything else, nothing included, is off.
  const struct {
    // The value carries its own SQL quotes, so that NULL can go through the same statement without
    // them.
    const char* Valeur;
    bool Actif;
  } valeurs[] = {{"\"1\"", true},   {"\"-1\"", true},    {"\"O\"", true},  {"\" true \"", true},
                 {"\"False\"", false}, {"\"0\"", false}, {"\"N\"", false}, {"\"\"", false}, {"NULL", false}};
  for (const auto& v : valeurs) {
    Sql(std::string("UPDATE PARAMETRAGE SET PAR_AVANCEMENT = ") + v.Valeur, "DB_C_COMPTA");
    // The answer changes as soon as the row does, so the setting is read again on each call and
    // not kept from the first one. " true " shows that case and outer spaces do not matter.
    EXPECT_EQ(SuiviAvancementActif(), v.Actif) << v.Valeur;
  }
  Sql("DELETE * FROM PARAMETRAGE", "DB_C_COMPTA");
  // No row at all is off, like an empty value, and does not raise an error.
  EXPECT_FALSE(SuiviAvancementActif());
}

}  // namespace
}  // namespace kel
