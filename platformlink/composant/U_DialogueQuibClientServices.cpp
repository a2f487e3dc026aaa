// The progress-table, invoice-recognition, payroll and smaller service links.
#include "platformlink/composant/U_DialogueQuibClientCrossTalk.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/startup/U_UtilsDiversHerites.h"
#include "platformlink/composant/ListesComposant.h"

namespace kel {

namespace KQ = KELQuibClientCOM;

// ---- Progress table ----------------------------------------------------------------------------------------

TAvancementQuibClientBase::TAvancementQuibClientBase() {
  // The component object is asked for once and kept for the life of the link. The methods below
  // use it without testing it, so they depend on this step having succeeded.
  FAvancement = KQ::FabriqueComposantQuib()->CreerKELAvancement();
  if (!FAvancement) ComposantAbsent("TAvancementQuibClientBase", "KELAvancement");
}

TAvancementQuibClientBase::~TAvancementQuibClientBase() {
  // Both calls may reach a connection that is already gone. The exception is caught and traced
  // here because letting it leave a destructor would end the process. If the first call throws,
  // the second is skipped.
  try {
    FAvancement->Deconnect();
    FAvancement->SupprimerConnexionsEnAttente();
  } catch (const std::exception& e) {
    KELLog::Ecrire("TAvancementQuibClientBase.Destroy", e.what());
  }
}

std::string TAvancementQuibClientBase::MessageErreur() const { return FAvancement->errmsg(); }
std::string TAvancementQuibClientBase::MessageErreurComplet() const { return FAvancement->errmsgcomplet(); }
// This link has no trace file of its own: the arguments are ignored and the answer is true, so a
// caller treating the links alike sees no failure.
bool TAvancementQuibClientBase::AffecterFichierTraces(const std::string&, bool) { return true; }
bool TAvancementQuibClientBase::Connecter(const std::string& Utilisateur, const std::string& MotDePasse,
                                          const std::string& Adresse, const std::string& NomBase) {
  return FAvancement->Connect(Utilisateur, MotDePasse, Adresse, NomBase);
}
bool TAvancementQuibClientBase::DefinirCodeDossier(const std::string& CodeDossier) {
  return FAvancement->SetCodeDossier(CodeDossier);
}

bool TAvancementQuibClientBase::AjouterFamille(const std::string& Code, const std::string& Libelle, int32_t Type_,
                                               int32_t SousType) {
  // A failure shows in two ways. A refusal by the component comes back as its own false and leaves
  // no entry, while an exception also gives false but adds a line with the code and label to
  // FListErreur. The other additions follow the same pattern.
  try {
    auto f = std::make_shared<KQ::AvancementCodeFamille>();
    f->Code = Code;
    f->Libelle = Libelle;
    f->TypeNET = Type_;
    f->SousType = SousType;
    return FAvancement->AjouteCodeFamille(f);
  } catch (const std::exception&) {
    FListErreur.push_back("AjouterFamille: " + Code + " | " + Libelle);
    return false;
  }
}

bool TAvancementQuibClientBase::AjouterCode(const std::string& CodeFamille, const std::string& CodeProd,
                                            const std::string& Libelle, const std::string& Description,
                                            bool NicObligatoire, bool JournalObligatoire) {
  try {
    // The values are gathered in a fresh object for each call, so nothing from an earlier code can
    // remain in the one that is sent.
    auto c = std::make_shared<KQ::AvancementCode>();
    c->CodeFamille = CodeFamille;
    c->CodeProd = CodeProd;
    c->Libelle = Libelle;
    c->Description = Description;
    c->NicObligatoire = NicObligatoire;
    c->JournalObligatoire = JournalObligatoire;
    return FAvancement->AjouteCode(c);
  } catch (const std::exception&) {
    FListErreur.push_back("AjouterCode: " + CodeFamille + " | " + CodeProd + " | " + Libelle);
    return false;
  }
}

// Records one value of the progress table, either a count or an amount, with its dates and, when a
// sending number is given, the two states of that sending. The component's own result code is
// returned as it is, and an exception gives 3.
int32_t TAvancementQuibClientBase::AjouterValeur(const std::string& CodeProd, const std::string& AAAAMM,
                                                 const std::string& Nic, const std::string& Journal, int32_t NbRealise,
                                                 double DatePrevue, double DateRealisation,
                                                 const std::string& InfentEnvoi, int32_t EtatEnvoiACS,
                                                 int32_t EtatEnvoiARS, const std::string& DestinataireEnvoi,
                                                 Currency Montant) {
  try {
    auto v = std::make_shared<KQ::AvancementValeur>();
    v->CodeProd = CodeProd;
    v->AAAAMM = AAAAMM;
    v->Nic = Nic;
    v->Journal = Journal;
    v->DatePrevue = DatePrevue;
    v->DateRealisation = DateRealisation;
    // Zero serves as "no amount": with Montant 0 and NbRealise 4 the count 4 is sent, and with
    // Montant 12.50 the amount is sent and NbRealise is ignored. The matching Donne flag tells the
    // component which of the two was filled.
    if (Montant == Currency()) {
      v->NbRealise = NbRealise;
      v->NbRealiseDonne = true;
    } else {
      v->Montant = Montant.EnDouble();
      v->MontantDonne = true;
    }
    // One sending produces two entries with the same number and recipient, numbered 1 for the ACS
    // state and 2 for the ARS state. Without a number neither is added, and the states and
    // recipient passed by the caller are not used.
    if (!InfentEnvoi.empty()) {
      v->AjouteDestinataire({InfentEnvoi, 1, EtatEnvoiACS, DestinataireEnvoi});
      v->AjouteDestinataire({InfentEnvoi, 2, EtatEnvoiARS, DestinataireEnvoi});
    }
    return FAvancement->AjouteValeur(v);
  } catch (const std::exception&) {
    FListErreur.push_back("AjouterValeur: " + CodeProd + " | " + AAAAMM);
    return 3;
  }
}

bool TAvancementQuibClientBase::SupprimerValeur(const std::string& CodeProd) {
  try {
    auto v = std::make_shared<KQ::AvancementValeur>();
    // Only the code is filled; the other fields keep their defaults. An exception gives false here
    // without an entry in FListErreur.
    v->CodeProd = CodeProd;
    return FAvancement->SupprimerValeur(v);
  } catch (const std::exception&) {
    return false;
  }
}

int32_t TAvancementQuibClientBase::SupprimerCode(const std::string& CodeFamille, const std::string& CodeProd) {
  try {
    auto c = std::make_shared<KQ::AvancementCode>();
    c->CodeFamille = CodeFamille;
    c->CodeProd = CodeProd;
    return FAvancement->SupprimerCode(c);
  } catch (const std::exception&) {
    // Several integer methods of this class return 3 after an exception, so the caller handles
    // that value along with the component's own codes.
    return 3;
  }
}

int32_t TAvancementQuibClientBase::SupprimerCodeFamille(const std::string& CodeFamille) {
  try {
    auto f = std::make_shared<KQ::AvancementCodeFamille>();
    f->Code = CodeFamille;
    return FAvancement->SupprimerCodeFamille(f);
  } catch (const std::exception&) {
    return 3;
  }
}

// Deletes the values that match a family, a code and a span. The bounds are passed on as received,
// with no check here of their format or order.
int32_t TAvancementQuibClientBase::SupprimerValeurs(const std::string& CodeFamille, const std::string& CodeProd,
                                                    const std::string& Debut, const std::string& Fin) {
  try {
    auto f = std::make_shared<KQ::KELAvancementFiltre>();
    f->CodeFamille = CodeFamille;
    f->CodeProd = CodeProd;
    f->Debut = Debut;
    f->Fin = Fin;
    // Set for each deletion made through this method; the caller has no parameter to change it.
    f->garderValeurForce = true;
    return FAvancement->SupprimerValeurs(f);
  } catch (const std::exception&) {
    FListErreur.push_back("SupprimerValeurs: " + CodeFamille + " | " + CodeProd);
    return 3;
  }
}

int32_t TAvancementQuibClientBase::ModifierACS(const std::string& NumInfent, const std::string& Destinataire,
                                               int32_t EtatACS, const std::string& Information) {
  try {
    // Updates the state of a sending already recorded, found by its number and recipient.
    // ModifierARS is its counterpart for the other state, and the two take the same arguments, so
    // only the method name separates them.
    return FAvancement->setAcs(NumInfent, Destinataire, EtatACS, Information);
  } catch (const std::exception&) {
    return 3;
  }
}

int32_t TAvancementQuibClientBase::ModifierARS(const std::string& NumInfent, const std::string& Destinataire,
                                               int32_t EtatARS, const std::string& Information) {
  try {
    return FAvancement->setArs(NumInfent, Destinataire, EtatARS, Information);
  } catch (const std::exception&) {
    return 3;
  }
}

// Not wrapped in a try, unlike the additions and deletions above: an exception from the component
// reaches the caller.
bool TAvancementQuibClientBase::Applique() { return FAvancement->Applique(); }

// ---- Invoice recognition -----------------------------------------------------------------------------------

namespace {

// In milliseconds and shared by all the recognition links of the process. It is atomic because it
// may be changed while another thread reads it.
std::atomic<int32_t> gDelaiDefinirTTC{5000};

// The workers of DefinirTTCSaisie that outlived their limit: joined when the process ends, never left
// running past it.
class TTravailleursEnRetard {
public:
  // Waits for each late call to finish, however long that takes. Destroying a thread that is still
  // joinable would call std::terminate, so the threads cannot simply be dropped.
  ~TTravailleursEnRetard() {
    std::lock_guard verrou(FVerrou);
    for (std::thread& t : FFils)
      if (t.joinable()) t.join();
  }
  void Ajouter(std::thread Fil) {
    // Takes over the thread; a finished one also stays in the list until the destructor joins it.
    // The lock allows several callers to run out of time at once.
    std::lock_guard verrou(FVerrou);
    FFils.push_back(std::move(Fil));
  }

private:
  std::mutex FVerrou;
  std::vector<std::thread> FFils;
};

TTravailleursEnRetard& TravailleursEnRetard() {
  // Built at the first late call and destroyed with the other static objects at process exit,
  // which is when the joins happen.
  static TTravailleursEnRetard t;
  return t;
}

// What the worker and the caller share: the module, the amount and the answer live until both let go.
struct TAppelDefiniTTC {
  std::shared_ptr<KQ::KELRoxa> Roxa;
  std::string Montant;
  // Fini is set after Resultat has been written. With atomics in their default ordering, a caller
  // that sees Fini true therefore also sees the final Resultat.
  std::atomic<bool> Fini{false};
  std::atomic<bool> Resultat{false};
};

}  // namespace

// Applies from the next DefinirTTCSaisie, since each call reads the limit once when it starts
// waiting. With 0 there is no waiting at all: the answer counts only if the worker has already
// finished.
void TLiaisonROXABase::DefinirDelaiDefinirTTC(int32_t DelaiMs) { gDelaiDefinirTTC = DelaiMs; }

TLiaisonROXABase::TLiaisonROXABase() {
  FIKELROXA = KQ::FabriqueComposantQuib()->CreerKELRoxa();
  if (!FIKELROXA) ComposantAbsent("TLiaisonROXABase", "KELRoxa");
}

TLiaisonROXABase::~TLiaisonROXABase() = default;

std::string TLiaisonROXABase::MessageErreur() const {
  try {
    // The text kept by the base class comes first, followed by the module's own. If reading it
    // throws, the whole message is empty, so asking for an error text does not raise another
    // error.
    return TDialogueQuibClient::MessageErreur() + FIKELROXA->errmsg();
  } catch (const std::exception&) {
    return {};
  }
}

bool TLiaisonROXABase::AffecterFichierTraces(const std::string&, bool) { return true; }

// Passes the result through unchanged and writes the line only on failure. This lets the wrappers
// below return and trace in a single statement; exceptions are not caught here and go on to the
// caller.
bool TLiaisonROXABase::Tracer(bool Resultat, const char* Ligne) {
  if (!Resultat) KELLog::Ecrire("TLiaisonROXABase", Ligne);
  return Resultat;
}

// Nothing is returned: the outcome of the analysis stays in the module and is fetched by a
// separate call such as RecupererInfosFacture.
void TLiaisonROXABase::AnalyserROXA(const std::string& CheminMir) { FIKELROXA->AnalyseMIR(CheminMir); }
std::shared_ptr<KQ::KELRoxaFacture> TLiaisonROXABase::AnalyserDocument(const std::string& CheminFacture,
                                                                       int32_t NatureDocument) {
  return FIKELROXA->AnalyserDocument(CheminFacture, NatureDocument);
}
bool TLiaisonROXABase::AnalyserFacturX(const std::string& CheminXML, int32_t NatureDocument) {
  return FIKELROXA->AnalyseFacturX(CheminXML, NatureDocument);
}
bool TLiaisonROXABase::AnalyserFactureXML(const std::string& CheminXML, int32_t NatureDocument) {
  return FIKELROXA->AnalyseFactureXML(CheminXML, NatureDocument);
}
// The three getters correspond to three kinds of source: the general one, Factur-X and other XML.
// The getter has to match the analysis that was run before it.
std::shared_ptr<KQ::KELFacture> TLiaisonROXABase::RecupererInfosFacture() { return FIKELROXA->getInfoFacture(); }
std::shared_ptr<KQ::KELFacture> TLiaisonROXABase::RecupererInfosFactureX() { return FIKELROXA->getInfoFacturX(); }
std::shared_ptr<KQ::KELFacture> TLiaisonROXABase::RecupererInfosFactureXML() { return FIKELROXA->getInfoFacturXML(); }

bool TLiaisonROXABase::AjouterRecoTTC(const std::string& mot) {
  return Tracer(FIKELROXA->AjouteRecoTTC(mot), "Erreur ajout mot panière dans la fonction AjouterRecoTTC");
}
bool TLiaisonROXABase::AjouterRecoHT(const std::string& mot) {
  return Tracer(FIKELROXA->AjouteRecoHT(mot), "Erreur ajout mot panière dans la fonction AjouterRecoHT");
}
bool TLiaisonROXABase::AjouterRecoTVA(const std::string& mot) {
  return Tracer(FIKELROXA->AjouteRecoTVA(mot), "Erreur ajout mot panière dans la fonction AjouterRecoTVA");
}
bool TLiaisonROXABase::AjouterRecoDate(const std::string& mot) {
  return Tracer(FIKELROXA->AjoutRecoDate(mot), "Erreur ajout mot panière dans la fonction AjouterRecoDate");
}
bool TLiaisonROXABase::AjouterRecoPiece(const std::string& mot) {
  return Tracer(FIKELROXA->AjoutRecoPiece(mot), "Erreur ajout mot panière dans la fonction AjoutRecoPiece");
}
bool TLiaisonROXABase::AjouterRecoAvoir(const std::string& mot) {
  return Tracer(FIKELROXA->AjoutRecoAvoir(mot), "Erreur ajout mot panière dans la fonction AjouterRecoAvoir");
}
bool TLiaisonROXABase::AjouterSeparateurFact(const std::string& mot) {
  return Tracer(FIKELROXA->AjouteSeparateurFact(mot),
                "Erreur ajout mot panière dans la fonction AjouterSeparateurFact");
}
bool TLiaisonROXABase::AjouterTauxTVA(const std::string& Taux) {
  // Only the rate is supplied by the caller; the first two arguments of the component call are
  // fixed at "0".
  return Tracer(FIKELROXA->AjouteTauxTVA("0", "0", Taux), "Erreur ajout mot panière dans la fonction AjouterTauxTVA");
}
bool TLiaisonROXABase::AjouterTiers(const std::shared_ptr<KQ::Tiers>& Tiers) {
  return Tracer(FIKELROXA->AjouteTier(Tiers), "Erreur ajout tiers DLL dans la fonction AjouterTiers() !");
}
bool TLiaisonROXABase::RazTiers() {
  return Tracer(FIKELROXA->RazTiers(), "Erreur suppression des tiers DLL dans la fonction RazTiers() !");
}
bool TLiaisonROXABase::RazReconnaisance() {
  return Tracer(false, "Erreur suppression des mots de reconnaissance de la DLL : fonction RazReconnaisance !");
}
std::shared_ptr<KQ::KELApprentissageTiers> TLiaisonROXABase::RecupererInfosTiers() {
  std::shared_ptr<KQ::KELApprentissageTiers> r = FIKELROXA->getApprentissageTiers();
  // Tracer is used here only for its log line. The null pointer is still returned, so the caller
  // has to test it.
  if (!r) Tracer(false, "Erreur lors de la récuperation des infos tiers dans la fonction RecupererInfosTiers()");
  return r;
}
bool TLiaisonROXABase::DefinirTTC(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // The four numbers bound a zone on the page, in the order left, top, right, bottom. The same
  // order holds for the other zone methods, so arguments passed as left, right, top, bottom would
  // compile and mark the wrong area.
  return Tracer(FIKELROXA->DefiniTTC_XY(left, top, right, bottom),
                "Erreur lors de l'envoi des informations sur la facture dans la fonction DefinirTTC()");
}
bool TLiaisonROXABase::DefinirPiece(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return Tracer(FIKELROXA->DefiniPiece_XY(left, top, right, bottom),
                "Erreur lors de l'envoi des informations sur la facture dans la fonction DefinirPiece()");
}
bool TLiaisonROXABase::DefinirDate(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return Tracer(FIKELROXA->DefiniDate_XY(left, top, right, bottom),
                "Erreur lors de l'envoi des informations sur la facture dans la fonction DefinirDate()");
}
bool TLiaisonROXABase::DefinirHT(const std::string& taux, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // The rate goes first, as text, and tells the module which line of the invoice the zone belongs
  // to; DefinirTVA works the same way for the tax amount.
  return Tracer(FIKELROXA->DefiniHT_XY(taux, left, top, right, bottom),
                "Erreur lors de l'envoi des informations sur la facture dans la fonction DefinirHT()");
}
bool TLiaisonROXABase::DefinirTVA(const std::string& taux, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return Tracer(FIKELROXA->DefiniTVA_XY(taux, left, top, right, bottom),
                "Erreur lors de l'envoi des informations sur la facture dans la fonction DefinirTVA()");
}
bool TLiaisonROXABase::DefinirPieceSaisie(const std::string& NumeroPiece) {
  // An empty number is refused before the module is called and leaves no trace line, unlike a
  // refusal by the module itself.
  if (NumeroPiece.empty()) return false;
  return Tracer(FIKELROXA->DefiniPiece(NumeroPiece),
                "Erreur lors de l'envoi des informations sur la facture dans la fonction DefinirPieceSaisie()");
}
bool TLiaisonROXABase::DefinirDateSaisie(const std::string& Date) {
  return Tracer(FIKELROXA->DefiniDate(Date),
                "Erreur lors de l'envoi des informations sur la facture dans la fonction DefinirDateSaisie()");
}
bool TLiaisonROXABase::DefinirHTSaisie(const std::string& Taux, const std::string& Montant) {
  return Tracer(FIKELROXA->DefiniHT(Taux, Montant),
                "Erreur lors de l'envoi des informations sur la facture dans la fonction DefinirHTSaisie()");
}
bool TLiaisonROXABase::DefinirTVASaisie(const std::string& Taux, const std::string& Montant) {
  return Tracer(FIKELROXA->DefiniTVA(Taux, Montant),
                "Erreur lors de l'envoi des informations sur la facture dans la fonction DefinirTVASaisie()");
}

// Sends the typed total to the module with a time limit. The call runs in a worker thread while
// this one waits for at most about gDelaiDefinirTTC. On time, the worker is joined and its answer
// returned; otherwise the thread is handed to TravailleursEnRetard and false is returned.
bool TLiaisonROXABase::DefinirTTCSaisie(const std::string& Montant) {
  auto appel = std::make_shared<TAppelDefiniTTC>();
  // The call record holds its own reference to the module and its own copy of the amount. The link
  // and the caller's string may therefore disappear while a late worker is still using them.
  appel->Roxa = FIKELROXA;
  appel->Montant = Montant;
  // The shared pointer is captured by value. A capture by reference would point into this
  // function's frame, which is gone once the limit has passed.
  std::thread fil([appel] {
    try {
      appel->Resultat = appel->Roxa->DefiniTTC(appel->Montant);
    } catch (...) {
      appel->Resultat = false;
    }
    // Written last, whether the call succeeded or threw, so the waiting loop ends in both cases.
    appel->Fini = true;
  });
  // steady_clock is not affected by changes of the system time, which could otherwise shorten or
  // stretch the wait.
  const auto debut = std::chrono::steady_clock::now();
  const auto limite = std::chrono::milliseconds(gDelaiDefinirTTC.load());
  // The flag is looked at every 50 ms, so with the default limit of 5000 there are about 100
  // looks. An answer can be noticed up to one pause late, and the total wait can exceed the limit
  // by a similar amount.
  while (!appel->Fini && std::chrono::steady_clock::now() - debut < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Tested again because the worker may have finished during the last pause; its answer is then
  // still used.
  if (!appel->Fini) {
    TravailleursEnRetard().Ajouter(std::move(fil));
    KELLog::Ecrire("DefinirTTCSaisie", "Timeout lors de l'appel à DefiniTTC()");
    // False here means that no answer came in time. The call is not cancelled, and the module may
    // still take the amount afterwards.
    return false;
  }
  // The worker has already set Fini, so this join returns almost at once. It is needed because a
  // joinable thread must not be destroyed.
  fil.join();
  return Tracer(appel->Resultat,
                "Erreur lors de l'envoi des informations sur la facture dans la fonction DefinirTTCSaisie()");
}

std::unique_ptr<TStringList> TLiaisonROXABase::DecouperDocument(const std::string& CheminPDF,
                                                                const std::string& CheminOCR) {
  // The result is an empty list, not null, when the module returns nothing.
  auto r = std::make_unique<TStringList>();
  const std::shared_ptr<KQ::StringArray> textes = FIKELROXA->decouperDocument(CheminPDF, CheminOCR, true, false);
  if (textes) *r = *textes;
  return r;
}

// Gives the upper bound for RecupererHT and RecupererTVA, whose positions run from 0 to this
// number minus 1.
int32_t TLiaisonROXABase::NombreHT(const KQ::KELFacture& Facture) { return Facture.nbHT(); }

namespace {

// Divides by 100 with rounding while staying in the fixed-point type, so there is no detour
// through a double.
Currency CentiemesDe(int64_t Brut) { return Currency::DepuisBrut(Brut).DiviserArrondi(100); }

// Reads the net amount or the tax amount of one invoice line, together with its rate and its place
// on the page. Whatever cannot be read gives a default record rather than an error: a position out
// of range, a missing line or an unreadable number.
TKELPositionMontant MontantDeLigne(const KQ::KELFacture& Facture, int32_t Position, bool Tva) {
  TKELPositionMontant r;
  if (Position < 0 || Position >= Facture.nbHT()) return r;
  const std::shared_ptr<KQ::KELMontantHT> ligne = Facture.MontantsHT[static_cast<size_t>(Position)];
  // The net part must exist even when the tax is asked for; the tax part is required only in that
  // case.
  if (!ligne || !ligne->HT || (Tva && !ligne->TVA)) return r;
  const KQ::KELPosition& p = Tva ? *ligne->TVA : *ligne->HT;
  try {
    // The text is a whole number of hundredths: "12345" becomes 12345, then 123.45.
    r.Montant = CentiemesDe(KELChaine::ConvertirChaineEnCurr(p.text).Brut());
    // The rate is also in hundredths, so 2000 gives 20 and 550 gives 5.5. A rate of 0 leaves the
    // default in the record.
    if (ligne->taux != 0) r.Taux = CentiemesDe(Currency::DepuisEntier(ligne->taux).Brut());
    r.Left = p.left;
    r.Right = p.right;
    r.Top = p.top;
    r.Bottom = p.bottom;
    r.Page = p.idPage;
  } catch (const std::exception&) {
    // Starts again from an empty record, so an exception after the amount was stored does not
    // return a half-filled one.
    r = TKELPositionMontant();
  }
  return r;
}

TListeKELPosition Positions(const std::vector<KQ::KELPosition>& Elements) {
  TListeKELPosition r;
  for (const KQ::KELPosition& e : Elements)
    r.push_back(TLiaisonROXABase::RecupererKELPosition(std::make_shared<KQ::KELPosition>(e)));
  return r;
}

}  // namespace

// Shares its work with RecupererTVA through MontantDeLigne; the last argument alone decides which
// side of the line is read.
TKELPositionMontant TLiaisonROXABase::RecupererHT(const KQ::KELFacture& Facture, int32_t Position) {
  return MontantDeLigne(Facture, Position, false);
}
TKELPositionMontant TLiaisonROXABase::RecupererTVA(const KQ::KELFacture& Facture, int32_t Position) {
  return MontantDeLigne(Facture, Position, true);
}
TListeKELPosition TLiaisonROXABase::RecupererEmails(const KQ::KELFacture& Facture) { return Positions(Facture.Emails); }
TListeKELPosition TLiaisonROXABase::RecupererSIRENS(const KQ::KELFacture& Facture) { return Positions(Facture.Sirens); }
TListeKELPosition TLiaisonROXABase::RecupererSIRETS(const KQ::KELFacture& Facture) { return Positions(Facture.Sirets); }
TListeKELPosition TLiaisonROXABase::RecupererIntracom(const KQ::KELFacture& Facture) {
  return Positions(Facture.TVAIntracomms);
}
TListeKELPosition TLiaisonROXABase::RecupererTelephones(const KQ::KELFacture& Facture) {
  return Positions(Facture.Telephones);
}

TKELPosition TLiaisonROXABase::RecupererKELPosition(std::shared_ptr<KQ::KELPosition> Element) {
  TKELPosition r;
  // A null element gives a default position, so the caller does not have to test before calling.
  if (!Element) return r;
  r.Text = Element->text;
  r.Left = Element->left;
  r.Right = Element->right;
  r.Top = Element->top;
  r.Bottom = Element->bottom;
  r.Page = Element->idPage;
  return r;
}

TArrayOfKELArticle TLiaisonROXABase::RecupererArticles(const KQ::KELFacture& Facture) { return Facture.Articles; }

double TLiaisonROXABase::RecupererDateEcheance(const KQ::KELFacture& Facture) {
  // An invoice without a due date gives 0, and the conversion is not attempted on an empty text.
  if (Facture.dateEcheance.empty()) return 0;
  return KELDateHeure::ConvertirChaineDateBaseEnDateTime(Facture.dateEcheance);
}

int32_t TLiaisonROXABase::RecupererTypeFacture(const KQ::KELFacture& Facture) {
  // The result is the index in this table: "FactureCommerciale" gives 0, "Avoir" 1 and "Inconnu"
  // 6. Inserting a name in the middle would shift the codes the callers receive, and the loop
  // bound has to follow the length of the table.
  static const char* const types[] = {"FactureCommerciale", "Avoir", "FactureRectificative", "FactureAutofacturation",
                                      "AvoirAutofacturation", "FactureAcompte", "Inconnu"};
  for (int32_t i = 0; i < 7; ++i)
    if (Facture.typeFacture == types[i]) return i;
  // -1 marks a text that is not in the table, as distinct from 6, where the component itself
  // answered "Inconnu". The comparison is exact, including case, so an empty text also ends here.
  return -1;
}

std::string TLiaisonROXABase::RecupererTypePaiement(const KQ::KELFacture& Facture) { return Facture.typePaiement; }
std::string TLiaisonROXABase::RecupererDeviseSource(const KQ::KELFacture& Facture) { return Facture.deviseSource; }
std::string TLiaisonROXABase::RecupererDeviseCible(const KQ::KELFacture& Facture) { return Facture.deviseCible; }
std::string TLiaisonROXABase::RecupererTiersAdressePostal(const KQ::KELFacture& Facture) {
  return Facture.tiersAdressePostal;
}
std::string TLiaisonROXABase::RecupererTiersCodePostal(const KQ::KELFacture& Facture) { return Facture.tiersCodePostal; }
std::string TLiaisonROXABase::RecupererTiersVille(const KQ::KELFacture& Facture) { return Facture.tiersVille; }
Currency TLiaisonROXABase::RecupererTauxConversion(const KQ::KELFacture& Facture) {
  // The component delivers this figure as a double; the conversion brings it into the fixed-point
  // type used for amounts. The discount getters below do the same.
  return Currency::DepuisDouble(Facture.tauxConversion);
}
Currency TLiaisonROXABase::RecupererPourcentageEscompte(const KQ::KELFacture& Facture) {
  return Currency::DepuisDouble(Facture.pourcentageEscompte);
}
Currency TLiaisonROXABase::RecupererMontantApplicationEscompte(const KQ::KELFacture& Facture) {
  return Currency::DepuisDouble(Facture.montantApplicationEscompte);
}
Currency TLiaisonROXABase::RecupererMontantEscompte(const KQ::KELFacture& Facture) {
  return Currency::DepuisDouble(Facture.montantEscompte);
}
int32_t TLiaisonROXABase::RecupererPeriodeEscompte(const KQ::KELFacture& Facture) { return Facture.periodeEscompte; }

TTiersPaniereBase::TTiersPaniereBase() {
  FTiers = KQ::FabriqueComposantQuib()->CreerTiers();
  if (!FTiers) ComposantAbsent("TTiersPaniereBase", "Tiers");
}
TTiersPaniereBase::~TTiersPaniereBase() = default;
bool TTiersPaniereBase::AffecterFichierTraces(const std::string& Fichier, bool Reinitialiser) {
  return FTiers->setLog(Fichier, Reinitialiser);
}

// ---- Service links -----------------------------------------------------------------------------------------

TKELUtilsBase::TKELUtilsBase() {
  FComposant = KQ::FabriqueComposantQuib()->CreerKELUtils();
  if (!FComposant) ComposantAbsent("TKELUtilsBase", "KELUtils");
}

std::string TKELUtilsBase::CrypterChaine(const std::string& Texte) { return FComposant->CrypterChaine(Texte); }

// Works in two steps: the component first lists the SIRET numbers that match the SIREN and the
// place, then each number is looked up for its details. The numbers themselves are not copied into
// the result.
TArrayOfInfosEntreprise TKELUtilsBase::RecupererInfosEntreprise(const std::string& Siren, const std::string& Ville,
                                                                const std::string& Departement,
                                                                const std::string& CodePostal) {
  TArrayOfInfosEntreprise r;
  try {
    const std::shared_ptr<KQ::StringArray> sirets =
        FComposant->getSiretDossierFromSiren(Siren, Ville, Departement, CodePostal);
    if (!sirets) return r;
    // Sized before the loop so that entry i belongs to number i. A number without details keeps
    // its default entry; with three numbers and the second unknown, the result has three entries
    // and the middle one is blank.
    r.resize(sirets->size());
    for (size_t i = 0; i < sirets->size(); ++i) {
      const std::shared_ptr<KQ::KELInfoEntreprise> info = FComposant->getInfoDossierFromSiret((*sirets)[i]);
      if (!info) continue;
      r[i].RaisonSociale = info->RaisonSociale;
      r[i].Ville = info->Ville;
      r[i].Adr_Numero = info->Adr_Numero;
      r[i].Adr_Type = info->Adr_Type;
      r[i].Adr_Libelle = info->Adr_Libelle;
      r[i].APE = info->APE;
      r[i].Num_Intracom = info->Num_Intracom;
    }
  } catch (const std::exception&) {
    // An exception during any lookup discards the entries already filled, so the caller receives
    // the full list or an empty one.
    r.clear();
  }
  return r;
}

TKELOutilsBase::TKELOutilsBase() {
  FComposant = KQ::FabriqueComposantQuib()->CreerKELOutilsSql();
  if (!FComposant) ComposantAbsent("TKELOutilsBase", "KELOutilsSql");
}

TKELOutilsBase::~TKELOutilsBase() {
  try {
    // Closes the maintenance connection opened by ConnectMaintenance. An exception is only traced,
    // because it must not leave the destructor.
    if (FComposant) FComposant->DeconnectMaintenanceOutils();
  } catch (const std::exception& e) {
    KELLog::Ecrire("TKELOutilsBase.Destroy", e.what());
  }
}

bool TKELOutilsBase::ConnectMaintenance(const std::string& Utilisateur, const std::string& MotDePasse,
                                        const std::string& Adresse) {
  if (!FComposant) return false;
  const bool r = FComposant->ConnectMaintenance(Utilisateur, MotDePasse, Adresse);
  // A refused connection is shown to the user in a dialog, where the other methods of this class
  // write to the log, so this method needs a context in which a dialog can appear.
  if (!r) KelMessageDlg::Afficher(FComposant->errmsgcomplet(), mtError, mbOKSeul);
  return r;
}

bool TKELOutilsBase::BaseExiste(const std::string& NomBase) { return FComposant && FComposant->isBaseExiste(NomBase); }

// False covers three cases: no component, a refusal, which is traced with the component's message,
// and an exception, which is not traced.
bool TKELOutilsBase::SauvegarderBase(const std::string& NomBase, const std::string& Repertoire,
                                     const std::string& NomFichier) {
  if (!FComposant) return false;
  try {
    auto f = std::make_shared<KQ::KELFiltreSauvegarde>();
    f->nomBase = NomBase;
    f->repertoire = Repertoire;
    f->fichier = NomFichier;
    const bool r = FComposant->Sauvegarde(f);
    if (!r) KELLog::Ecrire("SauvegarderBase", "SauvegarderBase:" + FComposant->errmsgcomplet());
    return r;
  } catch (const std::exception&) {
    return false;
  }
}

// The file comes first and the database second, the reverse of SauvegarderBase. Both are strings,
// so the compiler accepts them swapped.
bool TKELOutilsBase::RestaurerBase(const std::string& Nomfichier, const std::string& NomBase) {
  if (!FComposant) return false;
  try {
    auto f = std::make_shared<KQ::KELFiltreRestauration>();
    f->nomBase = NomBase;
    f->fichier = Nomfichier;
    const bool r = FComposant->Restaure(f);
    if (!r) KELLog::Ecrire("RestaurerBase", "RestaurerBase:" + FComposant->errmsgcomplet());
    return r;
  } catch (const std::exception&) {
    return false;
  }
}

bool TKELOutilsBase::SupprimerBase(const std::string& NomBase) {
  if (!FComposant) return false;
  // Called outside any try, unlike the backup and the restore, so an exception from the component
  // reaches the caller.
  const bool r = FComposant->supprime(NomBase);
  if (!r) KELLog::Ecrire("SupprimerBase", "SupprimerBase:" + FComposant->errmsgcomplet());
  return r;
}

TLiaisonJAFOBase::TLiaisonJAFOBase() {
  FComposant = KQ::FabriqueComposantQuib()->CreerKELJafo();
  if (!FComposant) ComposantAbsent("TLiaisonJAFOBase", "KELJafo");
}
TLiaisonJAFOBase::~TLiaisonJAFOBase() {
  // Same closing sequence as the progress link: disconnect, then drop the pending connections,
  // with a trace instead of an exception if either fails.
  try {
    FComposant->Deconnect();
    FComposant->SupprimerConnexionsEnAttente();
  } catch (const std::exception& e) {
    KELLog::Ecrire("TLiaisonJAFOBase.Destroy", e.what());
  }
}
bool TLiaisonJAFOBase::DefinirCodeDossier(const std::string& CodeDossier) {
  return FComposant->SetCodeDossier(CodeDossier);
}
int32_t TLiaisonJAFOBase::CreerFichierJSON(const std::string& Repertoire, const std::string& DateDeb,
                                           const std::string& DateFin, bool AvecPieceJointe) {
  return FComposant->EcrituresComptablesExport(Repertoire, DateDeb, DateFin, AvecPieceJointe);
}
int32_t TLiaisonJAFOBase::AjouterCompteJafo(const std::string& Code, const std::string& Libelle) {
  // The component takes an account as an object, so the two texts are wrapped in a new one for
  // each call. Its integer result is returned without interpretation.
  auto c = std::make_shared<KQ::JafoCompteComptable>();
  c->compteComptable = Code;
  c->libelle = Libelle;
  return FComposant->AjouteCompteComptable(c);
}
bool TLiaisonJAFOBase::Appliquer() { return FComposant->Applique(); }
bool TLiaisonJAFOBase::VerifierJafoActif() { return FComposant->isJafoConfigure(); }
bool TLiaisonJAFOBase::VerifierDossierDansJafo() { return FComposant->isJafoDossierExiste(); }
std::string TLiaisonJAFOBase::RecupererExportDate() { return FComposant->getExportDate(); }
int32_t TLiaisonJAFOBase::EnvoyerExportDate(const std::string& DateExport) {
  return FComposant->setExportDate(DateExport);
}
std::string TLiaisonJAFOBase::RecupererDateDernierExport() { return FComposant->dateHeureLastExport(); }

TPICBase::TPICBase() {
  FComposant = KQ::FabriqueComposantQuib()->CreerKELPIC();
  if (!FComposant) ComposantAbsent("TPICBase", "KELPIC");
  // Comes after the component has been obtained, so that it exists when the traces are set up.
  AffecterTracesCreation("TPICBase");
}
bool TPICBase::DefinirCodeDossier(const std::string& AdrCode) {
  return FComposant && FComposant->SetCodeDossier(AdrCode);
}
// An empty result means that there was no component or that the call threw; neither is logged
// here. Otherwise the component's answer is returned as received.
std::string TPICBase::EnvoyerStatutFacture(const std::string& UuidFacturePic, const std::string& Statut,
                                           double DateStatut, int32_t DaaId, const std::string& Commentaire) {
  if (!FComposant) return {};
  try {
    return FComposant->EnvoyerStatutFacture(UuidFacturePic, Statut, DateStatut, DaaId, Commentaire);
  } catch (const std::exception&) {
    return {};
  }
}

TQontoBase::TQontoBase() {
  FComposant = KQ::FabriqueComposantQuib()->CreerKELQonto();
  if (!FComposant) ComposantAbsent("TQontoBase", "KELQonto");
}
bool TQontoBase::DefinirCodeDossier(const std::string& AdrCode) { return FComposant->SetCodeDossier(AdrCode); }
bool TQontoBase::DossierActif() { return FComposant->DossierActif(); }
std::string TQontoBase::RecupererMouvementsBancaire(const std::string& DateDebut, const std::string& DateFin) {
  return FComposant->RecupererMouvementsBancaire(DateDebut, DateFin);
}
// Asks the component about the movements of a period and returns a yes or no, while
// RecupererMouvementsBancaire above returns a text for the same two dates.
bool TQontoBase::MouvementBancaireARecuperer(const std::string& DateDebut, const std::string& DateFin) {
  return FComposant->MouvementsBancaire(DateDebut, DateFin);
}

TLiaisonSycomoreBase::TLiaisonSycomoreBase() {
  FComposant = KQ::FabriqueComposantQuib()->CreerKELSycomore();
  if (!FComposant) ComposantAbsent("TLiaisonSycomoreBase", "KELSycomore");
}
// The address comes first here, then user and password, unlike the other links, which begin with
// the user. There is no database name.
bool TLiaisonSycomoreBase::Connecter(const std::string& Adresse, const std::string& Utilisateur,
                                     const std::string& Motdepasse) {
  return FComposant->Connect(Adresse, Utilisateur, Motdepasse);
}
// The component's integer result is passed back as it is.
int32_t TLiaisonSycomoreBase::RecupererReleve(const std::string& Repertoire, const std::string& RefAbonnement) {
  return FComposant->RecupReleve(Repertoire, RefAbonnement);
}

TKELProductionBase::TKELProductionBase() {
  FComposant = KQ::FabriqueComposantQuib()->CreerKELProduction();
  if (!FComposant) ComposantAbsent("TKELProductionBase", "KELProduction");
}
TKELProductionBase::~TKELProductionBase() {
  // An exception is traced and stops here, since leaving a destructor with one would end the
  // process; the pending connections are then not dropped by this call.
  try {
    FComposant->Deconnect();
    FComposant->SupprimerConnexionsEnAttente();
  } catch (const std::exception& e) {
    KELLog::Ecrire("TKELProductionBase.Destroy", e.what());
  }
}
bool TKELProductionBase::Connecter(const std::string& Utilisateur, const std::string& MotDePasse,
                                   const std::string& Adresse, const std::string& NomBase) {
  const bool r = FComposant->Connect(Utilisateur, MotDePasse, Adresse, NomBase);
  // Read after each attempt, whatever its outcome, so the flag reflects the latest connection.
  // ConnecterService does not update it.
  FBaseQuibClientNomade = FComposant->isConnexionNomade();
  if (FBaseQuibClientNomade) KELLog::Signaler("TKELProductionBase:QuibClientNomade=OUI");
  return r;
}
bool TKELProductionBase::ConnecterService(const std::string& Utilisateur, const std::string& MotDePasse,
                                          const std::string& Adresse, const std::string& NomBase) {
  return FComposant->ConnectService(Utilisateur, MotDePasse, Adresse, NomBase);
}

TKELEnvironnement TKELProductionBase::getEnvironnement(const std::string& Numero) {
  TKELEnvironnement r;
  const std::shared_ptr<KQ::KELEnvironnement> e = FComposant->getEnvironnement(Numero);
  // An unknown number gives a default record, whose empty Numero lets the caller recognise it.
  if (!e) return r;
  r.Numero = e->code;
  r.Libelle = e->libelle;
  r.SrvSQLCommuns = e->srvCommun;
  r.SrvSQLDossiers = e->srvData;
  r.JsonConfig = e->jsnSup;
  // Deployment is not stored as a separate value: an environment counts as deployed exactly when
  // its JSON text is not empty. The line must therefore follow the assignment of JsonConfig.
  r.EstDeployeDansQuibClient = !r.JsonConfig.empty();
  return r;
}

// ListeComposant is given the count, a way to fetch the element at a position and a conversion
// into the program's own record. The JSON text is copied unparsed; TKELProduction reads it
// afterwards.
TArrayOfKELEnvironnement TKELProductionBase::RecupererEnvironnements() {
  return ListeComposant<TKELEnvironnement>(
      FComposant->getNbEnvironnements(), [&](int32_t i) { return FComposant->getEnvironnementPosition(i); },
      [](const KQ::KELEnvironnement& e) {
        TKELEnvironnement t;
        t.Numero = e.code;
        t.Libelle = e.libelle;
        t.SrvSQLCommuns = e.srvCommun;
        t.SrvSQLDossiers = e.srvData;
        t.JsonConfig = e.jsnSup;
        t.SrvSQLCommunsPaie = e.srvCommunKELPaie;
        t.SrvSQLDossiersPaie = e.srvDataKELPaie;
        t.EstDeployeDansQuibClient = !t.JsonConfig.empty();
        return t;
      });
}

bool TKELProductionBase::setEnvironnement(const std::string& Numero, const std::string& Lib,
                                          const std::string& SrvSQLCommuns, const std::string& SrvSQLDossiers,
                                          const std::string& SrvSQLCommunsPaie, const std::string& SrvSQLDossiersPaie,
                                          const std::string& JSonConfig) {
  // The existing record is fetched first, so whatever else it holds goes back unchanged. The
  // fields below are overwritten each time, which means that an empty argument erases the stored
  // value.
  std::shared_ptr<KQ::KELEnvironnement> e = FComposant->getEnvironnement(Numero);
  if (!e) {
    e = std::make_shared<KQ::KELEnvironnement>();
    // The code is set only on a new record; an existing one already carries the number it was
    // found by.
    e->code = Numero;
  }
  e->libelle = Lib;
  e->srvCommun = SrvSQLCommuns;
  e->srvData = SrvSQLDossiers;
  e->jsnSup = JSonConfig;
  e->srvCommunKELPaie = SrvSQLCommunsPaie;
  e->srvDataKELPaie = SrvSQLDossiersPaie;
  return FComposant->setEnvironnement(e);
}

bool TKELProductionBase::SupprimerEnvironnement(const std::string& Numero) {
  return FComposant->supprimerEnvironnement(Numero);
}

TKELWSASPOneBase::TKELWSASPOneBase() {
  FComposant = KQ::FabriqueComposantQuib()->CreerKELWSAspOne();
  if (!FComposant) ComposantAbsent("TKELWSASPOneBase", "KELWSAspOne");
  // Placed after the component has been obtained, as in the other links that set up their traces
  // on creation.
  AffecterTracesCreation("TKELWSASPOneBase");
}
// Two ways to identify the firm: with the white-label account as well, or with the firm's account
// alone. The number of arguments selects the component call.
void TKELWSASPOneBase::ParametrerIdentifiants(const std::string& UtilisateurMarqueBlanche,
                                              const std::string& MotDePasseMarqueBlanche,
                                              const std::string& UtilisateurCabinet,
                                              const std::string& MotDePasseCabinet) {
  FComposant->ParametrerIdentifiants(UtilisateurMarqueBlanche, MotDePasseMarqueBlanche, UtilisateurCabinet,
                                     MotDePasseCabinet);
}
void TKELWSASPOneBase::ParametrerIdentifiants(const std::string& aUtilisateurCabinet,
                                              const std::string& aMotDePasseCabinet) {
  FComposant->ParametrerIdentifiants(aUtilisateurCabinet, aMotDePasseCabinet);
}
bool TKELWSASPOneBase::ParametrerCheminReception(const std::string& CheminReception) {
  return FComposant->ParametrerCheminReception(CheminReception);
}
std::string TKELWSASPOneBase::DeposerDocument(const std::string& NomEnvoi, int32_t TeleProcedure,
                                              const std::string& CheminFichier, bool EnvoiReel) {
  return FComposant->DeposerDocument(NomEnvoi, TeleProcedure, CheminFichier, EnvoiReel);
}
// Returns the names of the report files, not their paths; the caller has to add the reception
// folder itself. The list is empty when the component returns nothing.
std::unique_ptr<TStringList> TKELWSASPOneBase::RecupererCR(const std::string& DeclarationID, bool RecupACS,
                                                           bool EnvoiReel) {
  auto r = std::make_unique<TStringList>();
  const std::shared_ptr<KQ::StringArray> chemins = FComposant->RecupererCR(DeclarationID, RecupACS, EnvoiReel);
  if (chemins)
    for (const std::string& c : *chemins) {
      // Accepts both kinds of separator: "C:\recu\cr1.xml" gives "cr1.xml", and a name without a
      // separator is kept whole. A path that ends with a separator gives an empty name.
      const size_t sep = c.find_last_of("\\/");
      r->push_back(sep == std::string::npos ? c : c.substr(sep + 1));
    }
  return r;
}
std::unique_ptr<TStringList> TKELWSASPOneBase::RecupererDeclarationsID(const std::string& DepotId, bool EnvoiReel) {
  auto r = std::make_unique<TStringList>();
  const std::shared_ptr<KQ::StringArray> ids = FComposant->RecupererDeclarationsId(DepotId, EnvoiReel);
  if (ids) *r = *ids;
  return r;
}
TWSASPOneIdentDest TKELWSASPOneBase::RecupererIdentifiantDestinataire(const std::string& DeclarationId) {
  TWSASPOneIdentDest r;
  const std::shared_ptr<KQ::StringArray> a = FComposant->RecupererIdentifiantDestinataire(DeclarationId);
  // The answer is an array read by position, the recipient first and the number second. Each size
  // is tested separately, so an answer with one element still fills Destinataire and leaves Infent
  // empty.
  if (a && !a->empty()) r.Destinataire = (*a)[0];
  if (a && a->size() > 1) r.Infent = (*a)[1];
  return r;
}

TKELERPBase::TKELERPBase() {
  FComposant = KQ::FabriqueComposantQuib()->CreerKELERP();
  if (!FComposant) ComposantAbsent("TKELERPBase", "KELERP");
  AffecterTracesCreation("TKELERPBase");
}

namespace {
TKELChaineCnxAES128 ChaineDe(const std::shared_ptr<KQ::KELChaineCnx>& c) {
  TKELChaineCnxAES128 r;
  // A null answer becomes a default record, so the callers of the two decrypting methods get empty
  // fields instead of a pointer to test.
  if (!c) return r;
  r.Login = c->login;
  r.MotDePasse = c->motDePasse;
  r.Serveur = c->serveur;
  r.BDD = c->bDD;
  r.CodeDossier = c->codeDossier;
  return r;
}
}  // namespace

// The key is supplied by the caller; DecrypterChaineConnexionSansCle leaves that choice to the
// component. The result carries the password, so it should not be written to a trace.
TKELChaineCnxAES128 TKELERPBase::DecrypterChaineConnexion(const std::string& ChaineCryptee,
                                                          const std::string& CleCryptage) {
  return ChaineDe(FComposant->DecrypterChaineConnexion(ChaineCryptee, CleCryptage));
}
TKELChaineCnxAES128 TKELERPBase::DecrypterChaineConnexionSansCle(const std::string& ChaineCryptee) {
  return ChaineDe(FComposant->DecrypterChaineConnexionSansCle(ChaineCryptee));
}
std::string TKELERPBase::CrypterChaineConnexion(const std::string& Login, const std::string& MotDePasse,
                                                const std::string& Serveur, const std::string& BDD,
                                                const std::string& CodeDossier) {
  // The password arrives in its encrypted storage form and is decrypted only for this argument, so
  // callers must not pass it in clear. The other values go through as given.
  return FComposant->CrypterChaineConnexion(Login, DecrypterMotDePasse(MotDePasse, CleMotDePasseCollaborateur),
                                            Serveur, BDD, CodeDossier);
}
std::string TKELERPBase::CrypterJSON(const std::string& FichierJson) {
  try {
    return FComposant->CrypterJSON(FichierJson);
  } catch (const std::exception& e) {
    // The caller gets an empty text after a failure, and the cause is found only in this trace
    // line.
    KELLog::Ecrire("CrypterJSON", std::string("Erreur lors de l’appel CrypterJSON : ") + e.what());
    return {};
  }
}

}  // namespace kel
