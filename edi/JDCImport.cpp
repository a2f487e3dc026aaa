/*
 * Reads an XML notice through libxml2's SAX callbacks and turns it into a flat TRetourXML.
 * RetourneACS resets the reader and runs Analyser, whose callbacks gather text and call
 * DebutElement, Texte and FinElement in document order. The current block and property, set by
 * each opening tag, decide which field the next text fills. Separately, the name of the current
 * tag decides whether that text is also inserted into TMP_BALISE. SecondeForme switches the tag
 * lists and the markers written for the second form of the notices.
 */
#include "edi/JDCImport.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

// The vector owns the error and the caller gets a plain pointer. That pointer stays valid when the
// vector grows, because only the unique_ptr moves, not the object.
TACSErreurs* TACSDeclarationsAcceptees::AddErreur(std::unique_ptr<TACSErreurs> Erreur) {
  Erreurs.push_back(Erreur ? std::move(Erreur) : std::make_unique<TACSErreurs>());
  return Erreurs.back().get();
}

// Same ownership as AddErreur: the returned pointer lives as long as this header.
TACSDeclarationsAcceptees* TAvisEnTete::AddDeclarationsAcceptees(std::unique_ptr<TACSDeclarationsAcceptees> DeclAcceptees) {
  DeclarationsAcceptees.push_back(DeclAcceptees ? std::move(DeclAcceptees) : std::make_unique<TACSDeclarationsAcceptees>());
  return DeclarationsAcceptees.back().get();
}

TJDCImport::~TJDCImport() = default;

namespace {

bool DansListe(const std::string& Nom, std::initializer_list<const char*> Liste) {
  return std::any_of(Liste.begin(), Liste.end(), [&](const char* n) { return Nom == n; });
}

// What one parse collects: the text of the element being read, the refusal of a declared DTD.
struct TAnalyse {
  TJDCImport* Lecteur = nullptr;
  xmlParserCtxtPtr Contexte = nullptr;
  // libxml2 may deliver the text of one element in several pieces, so they are joined here until
  // the next tag.
  std::string Texte;
  bool DTD = false;
  std::string Erreur;

  // Text made of blanks alone is dropped; any other text is passed on whole, its outer blanks
  // included.
  void Vider() {
    if (Texte.find_first_not_of(" \t\r\n") != std::string::npos) Lecteur->Texte(Texte);
    Texte.clear();
  }
};

TAnalyse& Analyse(void* Donnees) { return *static_cast<TAnalyse*>(Donnees); }

// This is the local name, without prefix: x:statut is handled as statut.
std::string Nom(const xmlChar* Local) { return reinterpret_cast<const char*>(Local); }

void SurDebut(void* d, const xmlChar* Local, const xmlChar*, const xmlChar*, int, const xmlChar**, int, int,
              const xmlChar**) {
  TAnalyse& a = Analyse(d);
  // The pending text must go out before DebutElement, which changes the property and tag it would
  // be filed under.
  a.Vider();
  a.Lecteur->DebutElement(Nom(Local));
}

void SurFin(void* d, const xmlChar* Local, const xmlChar*, const xmlChar*) {
  TAnalyse& a = Analyse(d);
  // Flushing first puts the element's content row in TMP_BALISE ahead of the FIN row that
  // FinElement may add.
  a.Vider();
  a.Lecteur->FinElement(Nom(Local));
}

void SurTexte(void* d, const xmlChar* Texte, int Longueur) {
  // The piece is not zero-terminated, hence the explicit length.
  Analyse(d).Texte.append(reinterpret_cast<const char*>(Texte), static_cast<size_t>(Longueur));
}

// A notice never needs a DTD: one declared is refused before anything of it is read or resolved.
void SurDTD(void* d, const xmlChar*, const xmlChar*, const xmlChar*) {
  TAnalyse& a = Analyse(d);
  // The flag makes Analyser refuse the file whatever result the stopped parser returns.
  a.DTD = true;
  xmlStopParser(a.Contexte);
}

void SurErreur(void* d, xmlErrorPtr Erreur) {
  if (Erreur != nullptr && Erreur->message != nullptr && Analyse(d).Erreur.empty()) Analyse(d).Erreur = Erreur->message;
}

std::string LireOctets(const std::string& Chemin) {
  std::ifstream f(Chemin, std::ios::binary);
  if (!f) throw EGestion("Fichier d'ACS invalide");
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void Analyser(TJDCImport& Lecteur, const std::string& Chemin) {
  const std::string octets = LireOctets(Chemin);
  xmlSAXHandler sax;
  // Handlers left null are not called, so comments and processing instructions never reach the
  // reader.
  std::memset(&sax, 0, sizeof sax);
  // libxml2 uses the namespace-aware element callbacks and serror only when this marker is set.
  sax.initialized = XML_SAX2_MAGIC;
  sax.startElementNs = SurDebut;
  sax.endElementNs = SurFin;
  sax.characters = SurTexte;
  // CDATA joins the same buffer, so a value reads the same whether or not it is wrapped in it.
  sax.cdataBlock = SurTexte;
  sax.internalSubset = SurDTD;
  sax.serror = SurErreur;
  TAnalyse analyse;
  analyse.Lecteur = &Lecteur;
  xmlParserCtxtPtr ctx = xmlCreatePushParserCtxt(&sax, &analyse, nullptr, 0, nullptr);
  if (ctx == nullptr) throw EGestion("Fichier d'ACS invalide");
  analyse.Contexte = ctx;
  xmlCtxtUseOptions(ctx, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  // The parser keeps its handlers and its user data: the events reach this analysis only.
  ctx->userData = &analyse;
  int resultat = 0;
  try {
    // The whole document goes in as one final chunk, so a document cut short is reported by this
    // call.
    resultat = xmlParseChunk(ctx, octets.data(), static_cast<int>(octets.size()), 1);
  } catch (...) {
    // An exception that leaves a callback must not skip the release of the context.
    xmlFreeParserCtxt(ctx);
    throw;
  }
  // Read before the context is freed.
  const bool bienForme = ctx->wellFormed != 0;
  xmlFreeParserCtxt(ctx);
  // The events seen before an error have already reached the reader and TMP_BALISE; the exception
  // does not take them back.
  if (resultat != 0 || !bienForme || analyse.DTD) throw EGestion("Fichier d'ACS invalide");
}

}  // namespace

// Sorts a tag into a block kind. Tags that open no block come out as tbACSAutres, and DebutElement
// then looks them up as properties.
TTypeBaliseACS TJDCImport::TypeBalise(const std::string& Nom) const {
  if (DansListe(Nom, {"avisConformiteSigne", "avisDepotSigne", "avisReceptionSigne"})) return tbAvisEnTete;
  if (DansListe(Nom, {"declarationsAcceptees", "declarationsAccepteesAno", "declarationsRefusees",
                      "declarationsSansRetour"}))
    return tbDeclarationsAcceptees;
  if (Nom == "erreurs") return tbErreurs;
  // In the first form these names are ordinary tags: dsnAcceptees gives tbACSAutres there and
  // tbDsnAcceptees in the second form.
  if (SecondeForme()) {
    if (DansListe(Nom, {"dsnAcceptees", "dsnAccepteesAno", "dsnRefusees"})) return tbDsnAcceptees;
    if (DansListe(Nom, {"dsnSansRetour", "declarationSansRetour", "dsnAccepteesPrecedement",
                        "declarationsAccepteesPrecedement", "dsnAccepteesAnoPrecedement",
                        "declarationsAccepteesAnoPrecedement", "dsnRefuseesPrecedement",
                        "declarationsRefuseesPrecedement", "dsnJamaisCloturee", "declarationsJamaisCloturee",
                        "paiements"}))
      return tbIgnore;
  }
  return tbACSAutres;
}

TProprieteACS TJDCImport::Propriete(const std::string& Nom) const {
  static const struct {
    const char* Nom;
    TProprieteACS Valeur;
    // The block in which the name counts as this property.
    TTypeBaliseACS Bloc;
  } valeurs[] = {{"numeroAds", tpACSNumADS, tbAvisEnTete},   {"referenceClient", tpACSRefCLient, tbAvisEnTete},
                 {"sujet", tpACSSujet, tbAvisEnTete},         {"dateAcs", tpACSDateACS, tbAvisEnTete},
                 {"fluxTest", tpFluxTest, tbAvisEnTete},      {"statutAcs", tpACSStatutACS, tbAvisEnTete},
                 {"statutAds", tpStatutADS, tbAvisEnTete},    {"flux", tpACSFlux, tbDeclarationsAcceptees},
                 {"statut", tpACSStatut, tbDeclarationsAcceptees}, {"label", tpLabelErreur, tbErreurs}};
  // A known name outside its block is no property: statut gives tpACSStatut under
  // declarationsAcceptees but tpACSAutres under erreurs.
  for (const auto& v : valeurs)
    if (Nom == v.Nom) return ACSBaliseEnCours == v.Bloc ? v.Valeur : tpACSAutres;
  // Kept out of the table because it also depends on the form of the notice.
  if (SecondeForme() && Nom == "datePublicationCr" && ACSBaliseEnCours == tbAvisEnTete) return tpDatePublicationCr;
  return tpACSAutres;
}

// A null Contenu inserts the tag alone and leaves CONTENU_BALISE out of the statement; an empty
// text is written as a value. Without a base holding TMP_BALISE nothing is written.
void TJDCImport::CopierBalise(const std::string& Balise, const std::string* Contenu) {
  if (FBaseBalises == nullptr) return;
  const KELValSQL& sql = KELValSQLJet::Instance();
  if (Contenu == nullptr)
    KELBdd::ExecuterSQL(*FBaseBalises, "INSERT INTO TMP_BALISE (BALISE) VALUES (" + sql.Texte(Balise) + ")");
  else
    KELBdd::ExecuterSQL(*FBaseBalises, "INSERT INTO TMP_BALISE (BALISE, CONTENU_BALISE) VALUES (" + sql.Texte(Balise) +
                                       ", " + sql.Texte(*Contenu) + ")");
}

void TJDCImport::DebutElement(const std::string& Nom) {
  BaliseEncours = Nom;
  const TTypeBaliseACS type = TypeBalise(Nom);
  const std::string vide;
  switch (type) {
    case tbAvisEnTete:
      // The new header frees the previous one with its declarations and errors, so the two
      // pointers into it are cleared.
      ACSEnCours = std::make_unique<TAvisEnTete>();
      DeclAccepteesEnCours = nullptr;
      ErreurEnCours = nullptr;
      break;
    case tbDeclarationsAcceptees:
      // A declaration block met before a header has no owner: it is not stored, though its marker
      // row is still copied.
      DeclAccepteesEnCours = ACSEnCours ? ACSEnCours->AddDeclarationsAcceptees() : nullptr;
      ErreurEnCours = nullptr;
      // The marker opens the group of rows that follow. The second form gives it an empty content,
      // the first form none.
      CopierBalise(Nom, SecondeForme() ? &vide : nullptr);
      break;
    case tbErreurs:
      // Without a current declaration the error has no owner, and its label is not kept.
      ErreurEnCours = DeclAccepteesEnCours ? DeclAccepteesEnCours->AddErreur() : nullptr;
      break;
    case tbDsnAcceptees:
      // No object is made for a DSN block: a statut inside it fills no field but is still copied
      // to TMP_BALISE.
      CopierBalise(Nom, &vide);
      break;
    case tbIgnore:
    case tbACSAutres:
      break;
  }
  if (type == tbACSAutres) {
    ACSProprieteEnCours = Propriete(Nom);
  } else {
    // The block stays current until the next block tag, since FinElement does not restore the
    // outer one.
    ACSBaliseEnCours = type;
    ACSProprieteEnCours = tpACSAutres;
  }
}

void TJDCImport::FinElement(const std::string& Nom) {
  if (!SecondeForme()) return;
  const TTypeBaliseACS type = TypeBalise(Nom);
  if (type == tbDeclarationsAcceptees || type == tbDsnAcceptees) {
    const std::string vide;
    // Closes the group opened in DebutElement: declarationsRefusees ends with a row
    // FINdeclarationsRefusees.
    CopierBalise("FIN" + Nom, &vide);
  }
}

void TJDCImport::Texte(const std::string& Valeur) {
  // Text inside an ignored block is neither stored nor copied, even under a tag such as statut.
  if (SecondeForme() && ACSBaliseEnCours == tbIgnore) return;
  if (ACSEnCours) {
    TAvisEnTete& a = *ACSEnCours;
    switch (ACSProprieteEnCours) {
      case tpACSNumADS: a.NumeroADS = Valeur; break;
      case tpACSRefCLient: a.ReferenceClient = Valeur; break;
      case tpACSSujet: a.Sujet = Valeur; break;
      case tpACSDateACS: a.DateACS = Valeur; break;
      case tpFluxTest: a.FluxTest = Valeur; break;
      case tpACSStatutACS: a.StatutACS = Valeur; break;
      case tpStatutADS: a.StatutADS = Valeur; break;
      case tpDatePublicationCr: a.DatePublicationCr = Valeur; break;
      default: break;
    }
  }
  if (DeclAccepteesEnCours) {
    if (ACSProprieteEnCours == tpACSFlux) DeclAccepteesEnCours->Flux = Valeur;
    else if (ACSProprieteEnCours == tpACSStatut) DeclAccepteesEnCours->Statut = Valeur;
  }
  if (ErreurEnCours && ACSProprieteEnCours == tpLabelErreur) ErreurEnCours->LabelErreur = Valeur;

  // The copy looks at the tag name alone, not at the property. The second form takes destinataire
  // and leaves out montantTd.
  const bool copiee = SecondeForme() ? DansListe(BaliseEncours, {"refInterneClient", "statut", "numeroInterne",
                                                                 "codeDestinataire", "destinataire", "label", "libelle"})
                                     : DansListe(BaliseEncours, {"refInterneClient", "statut", "numeroInterne",
                                                                 "codeDestinataire", "label", "montantTd", "libelle"});
  if (!copiee) return;
  // Only the copy is altered; the fields above keep the text as received. For example l'avis|"A"
  // becomes l avis-A.
  std::string contenu = StringReplace(Valeur, "|", "-", rfReplaceAll);
  contenu = StringReplace(contenu, "\"", "", rfReplaceAll);
  contenu = StringReplace(contenu, "'", " ", rfReplaceAll);
  // Trimming comes after the replacements so that blanks made from outer apostrophes go too: 'A'
  // becomes A in the second form.
  if (SecondeForme()) contenu = Trim(contenu);
  CopierBalise(BaliseEncours, &contenu);
}

TRetourXML TJDCImport::RetourneACS(const std::string& Chemin) {
  TRetourXML r;
  BaliseEncours.clear();
  DeclAccepteesEnCours = nullptr;
  ErreurEnCours = nullptr;
  ACSBaliseEnCours = tbACSAutres;
  ACSProprieteEnCours = tpACSAutres;
  try {
    FBaseBalises = TKELDataBase::ChercherDataBase("DB_TEMP");
    // A null base turns CopierBalise into a no-op, so a notice can be read without the table.
    if (FBaseBalises != nullptr && !KELBdd::ExisteTable("DB_TEMP", "TMP_BALISE")) FBaseBalises = nullptr;
    Analyser(*this, Chemin);
    if (ACSEnCours) {
      const TAvisEnTete& a = *ACSEnCours;
      r.rNumeroADS = a.NumeroADS;
      r.rReferenceClient = a.ReferenceClient;
      r.rSujet = a.Sujet;
      r.rDateACS = a.DateACS;
      r.rFluxTest = a.FluxTest;
      r.rStatutACS = a.StatutACS;
      r.rStatutADS = a.StatutADS;
      if (SecondeForme()) r.DatePublicationCr = a.DatePublicationCr;
    }
    // The pointer is still on the last declaration block opened, so with several blocks the flux,
    // statut and errors returned are those of the last one.
    if (DeclAccepteesEnCours) {
      r.rFlux = DeclAccepteesEnCours->Flux;
      r.rStatut = DeclAccepteesEnCours->Statut;
      // Labels are joined by CRLF with none at the end: two errors give E1, CRLF, E2.
      for (size_t i = 0; i < DeclAccepteesEnCours->Erreurs.size(); ++i)
        r.rErreurs += (i ? "\r\n" : "") + DeclAccepteesEnCours->Erreurs[i]->LabelErreur;
    }
  } catch (const std::exception&) {
    DeclAccepteesEnCours = nullptr;
    ErreurEnCours = nullptr;
    if (KELLog::EstActive()) throw;
    throw EGestion("Format de fichier invalide");
  }
  // Both ways out leave these pointers null, while ACSEnCours keeps the notice they pointed into.
  DeclAccepteesEnCours = nullptr;
  ErreurEnCours = nullptr;
  return r;
}

}  // namespace kel
