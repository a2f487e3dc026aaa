// Record <-> generated class converters; every scalar set, every nested record created.
#include "data/remote/KELConversionsGRPC.h"

#include <google/protobuf/unknown_field_set.h>

#include "data/remote/TKELGRPC.h"

namespace kel {

namespace {

// Copies the service's records into the generated protobuf classes (VersProto) and back
// (DepuisProto), and judges received bytes. Converters of larger records call those of the records
// nested in them. VersProto appends to the repeated fields, so it expects a fresh message, while
// DepuisProto replaces the lists of its record. LireMessage parses and answers false for what must
// be refused; LeverLectureImpossible then raises the EGRPC, rereading the raw bytes when it has
// them to choose the text.
template <typename Liste> void CopierTextes(const std::vector<std::string>& source, Liste* cible) {
  for (const auto& t : source) cible->Add()->assign(t);
}

std::vector<std::string> TextesDepuis(const google::protobuf::RepeatedPtrField<std::string>& source) {
  return std::vector<std::string>(source.begin(), source.end());
}

// Groups among unknown fields, in the message and every message nested in it: the generated reader skips a
// well-formed group, the service's reader refuses it.
bool ContientGroupe(const google::protobuf::Message& m) {
  // Works through reflection, so one function serves every message type. The unknown fields of
  // this level are checked first, then the messages it holds.
  const auto* reflexion = m.GetReflection();
  const auto& inconnus = reflexion->GetUnknownFields(m);
  for (int i = 0; i < inconnus.field_count(); ++i)
    if (inconnus.field(i).type() == google::protobuf::UnknownField::TYPE_GROUP) return true;
  std::vector<const google::protobuf::FieldDescriptor*> champs;
  // ListFields returns only the fields that are present, so the recursion follows the data
  // received, not the type, and ends even for a type that contains itself.
  reflexion->ListFields(m, &champs);
  for (const auto* champ : champs) {
    if (champ->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) continue;
    // Reflection has separate accessors for repeated and single fields; calling GetMessage on a
    // repeated field is an error.
    if (champ->is_repeated()) {
      for (int i = 0; i < reflexion->FieldSize(m, champ); ++i)
        if (ContientGroupe(reflexion->GetRepeatedMessage(m, champ, i))) return true;
    } else if (ContientGroupe(reflexion->GetMessage(m, champ))) {
      return true;
    }
  }
  return false;
}

// The service's reader takes the fields one after the other and stops at the first it cannot read: a wire type
// it does not handle (3, 4, 6 or 7, in the message or in a record nested in it) before any other fault is its
// own error. False for bytes that end early or carry no such type.
bool TypeFilaireNonGere(const char*& p, const char* fin, const google::protobuf::Descriptor* type) {
  // Reads a base-128 number, seven bits per byte, lowest first, and advances p. The bytes AC 02
  // give 0x2C + (2 << 7) = 300. It fails when the bytes run out or when the tenth byte still
  // announces another.
  const auto varint = [&](uint64_t& v) {
    v = 0;
    for (int decalage = 0; decalage < 64; decalage += 7) {
      if (p == fin) return false;
      const auto o = static_cast<unsigned char>(*p++);
      v |= static_cast<uint64_t>(o & 0x7F) << decalage;
      if ((o & 0x80) == 0) return true;
    }
    return false;
  };
  while (p != fin) {
    uint64_t cle = 0;
    if (!varint(cle)) return false;
    uint64_t valeur = 0;
    // The low three bits of the key are the wire type and the rest is the field number: key 0x12
    // (18) is type 2, field 2.
    switch (cle & 7) {
      case 0:
        if (!varint(valeur)) return false;
        break;
      case 1:
      case 5: {
        const ptrdiff_t taille = (cle & 7) == 1 ? 8 : 4;
        // The bytes left are compared before p moves, so p never passes fin.
        if (fin - p < taille) return false;
        p += taille;
        break;
      }
      case 2: {
        // The comparison is unsigned, so a huge length is refused here instead of turning negative
        // when added to p.
        if (!varint(valeur) || valeur > static_cast<uint64_t>(fin - p)) return false;
        const char* finChamp = p + valeur;
        // 0x1FFFFFFF is the highest field number protobuf allows; the test also keeps the cast to
        // int within range. A field without a descriptor is skipped as plain bytes.
        const auto* champ = type != nullptr && (cle >> 3) <= 0x1FFFFFFF
                                ? type->FindFieldByNumber(static_cast<int>(cle >> 3))
                                : nullptr;
        if (champ != nullptr && champ->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) {
          // The nested walk has its own pointer, bounded by the end of the field. If it stops
          // before that end it met another fault first, and the outer walk stops too, since only
          // the first fault counts.
          const char* q = p;
          if (TypeFilaireNonGere(q, finChamp, champ->message_type())) return true;
          if (q != finChamp) return false;
        }
        p = finChamp;
        break;
      }
      default: return true;
    }
  }
  return false;
}

}  // namespace

void VersProto(const TBase& r, pb::TBase& m) {
  m.set_nombdd(r.NomBDD);
  m.set_estrenommee(r.EstRenommee);
  m.set_versionbasesql(r.VersionBaseSql);
  m.set_fiddler(r.Fiddler);
  m.set_ignorermiseajour(r.IgnorerMiseAJour);
}

void VersProto(const TMoteur& r, pb::TMoteur& m) {
  // The ordinal is carried over as it is, so both enumerations must keep the same numbers.
  m.set_typemoteur(static_cast<pb::TTypeMoteur>(r.TypeMoteur));
  m.set_nomtypemoteur(r.NomTypeMoteur);
  m.set_message(r.Message);
}

void VersProto(const TParametresConnexion& r, pb::TParametresConnexion& m) {
  m.set_cnx(r.Cnx);
  m.set_uuid(r.Uuid);
  // mutable_log() creates the nested record even when Actif is false, so it is present in the
  // message either way.
  m.mutable_log()->set_actif(r.Log.Actif);
}

void VersProto(const TOuvertureConnexionParam& r, pb::TOuvertureConnexionParam& m) {
  auto* o = m.mutable_ouvertureconnexion();
  VersProto(r.OuvertureConnexion.Bdd, *o->mutable_bdd());
  o->set_nombddreference(r.OuvertureConnexion.NomBDDReference);
  o->set_enregistrerrequetescache(r.OuvertureConnexion.EnregistrerRequetesCache);
  VersProto(r.ParamConnexion, *m.mutable_paramconnexion());
}

void VersProto(const TResultatSelect& r, pb::TResultatSelect& m) {
  CopierTextes(r.Champ, m.mutable_champ());
  // Each row gets its own message, even one without values: three rows of which the second is
  // empty still arrive as three.
  for (const auto& ligne : r.ListeValeurs) CopierTextes(ligne.Valeurs, m.add_listevaleurs()->mutable_valeurs());
  for (const auto& p : r.Proprietes) {
    auto* c = m.add_proprietes();
    c->set_datatype(p.DataType);
    c->set_displaylabel(p.DisplayLabel);
    c->set_fieldname(p.FieldName);
    c->set_size(p.Size);
    c->set_required(p.Required);
  }
}

void VersProto(const TContenuFichier& r, pb::TContenuFichier& m) {
  VersProto(r.Bdd, *m.mutable_bdd());
  m.set_nomdossier(r.NomDossier);
  m.set_nomfichier(r.NomFichier);
  m.set_contenufichier(r.ContenuFichier);
}

void VersProto(const TContenueFichierParam& r, pb::TContenueFichierParam& m) {
  VersProto(r.ContenuFichier, *m.mutable_contenufichier());
  VersProto(r.ParamConnexion, *m.mutable_paramconnexion());
}

void VersProto(const TFermetureDossier& r, pb::TFermetureDossier& m) {
  VersProto(r.Bdd, *m.mutable_bdd());
  m.set_nomdossier(r.NomDossier);
  // Created even when no file is stored; its texts are then empty.
  VersProto(r.ContenuFichier, *m.mutable_contenufichier());
  CopierTextes(r.FichiersSupprimes, m.mutable_fichierssupprimes());
}

void VersProto(const TFermetureDossierParam& r, pb::TFermetureDossierParam& m) {
  VersProto(r.FermetureDossier, *m.mutable_fermeturedossier());
  VersProto(r.ParamConnexion, *m.mutable_paramconnexion());
}

void VersProto(const TOuvertureDossierParam& r, pb::TOuvertureDossierParam& m) {
  auto* o = m.mutable_ouverturedossier();
  VersProto(r.OuvertureDossier.Bdd, *o->mutable_bdd());
  o->set_nomdossier(r.OuvertureDossier.NomDossier);
  for (const auto& f : r.OuvertureDossier.InfosFichiers) {
    auto* i = o->add_infosfichiers();
    i->set_nomfichier(f.NomFichier);
    i->set_hash(f.Hash);
    i->set_taille(f.Taille);
  }
  o->set_extensionasynchroniser(r.OuvertureDossier.ExtensionASynchroniser);
  VersProto(r.ParametresConnexion, *m.mutable_parametresconnexion());
}

void VersProto(const TResultatsSynchroOuvertureDossier& r, pb::TResultatsSynchroOuvertureDossier& m) {
  CopierTextes(r.FichiersNonTrouves, m.mutable_fichiersnontrouves());
  CopierTextes(r.FichiersARecuperer, m.mutable_fichiersarecuperer());
}

void VersProto(const TTempsTransmission& r, pb::TTempsTransmission& m) { m.set_tpstransmission(r.TpsTransmission); }

void VersProto(const TRequeteBdd& r, pb::TRequeteBdd& m) {
  VersProto(r.Bdd, *m.mutable_bdd());
  m.set_requete(r.Requete);
  m.set_table(r.Table);
  m.set_champautoinc(r.ChampAutoInc);
  m.set_fiddler(r.Fiddler);
}

void VersProto(const TRequeteSelectBDDParam& r, pb::TRequeteSelectBDDParam& m) {
  // Both calls to mutable_requeteselectbdd() return the same nested message, so the flag set next
  // joins the statement instead of replacing it.
  VersProto(r.RequeteSelectBDD.Requete, *m.mutable_requeteselectbdd()->mutable_requete());
  m.mutable_requeteselectbdd()->set_renvoyerinfoschamps(r.RequeteSelectBDD.RenvoyerInfosChamps);
  VersProto(r.ParametresConnexion, *m.mutable_parametresconnexion());
}

void VersProto(const TRequeteBDDParam& r, pb::TRequeteBDDParam& m) {
  VersProto(r.Requete, *m.mutable_requete());
  VersProto(r.ParamConnexion, *m.mutable_paramconnexion());
}

void VersProto(const TBaseParam& r, pb::TBaseParam& m) {
  VersProto(r.Base, *m.mutable_base());
  VersProto(r.ParamConnexion, *m.mutable_paramconnexion());
}

void VersProto(const TResultatExecution& r, pb::TResultatExecution& m) { m.set_resultat(r.Resultat); }
void VersProto(const TResultatInsert& r, pb::TResultatInsert& m) { m.set_resultat(r.Resultat); }
void VersProto(const TResultatExiste& r, pb::TResultatExiste& m) { m.set_resultat(r.Resultat); }

void VersProto(const TBlocTransactionnelParam& r, pb::TBlocTransactionnelParam& m) {
  auto* liste = m.mutable_listeblocdetransaction();
  // Orders are appended in list order, which is their order in the message. An empty list still
  // creates the enclosing record.
  for (const auto& ordre : r.ListeBlocDeTransaction.ListeBlocTransac) {
    auto* b = liste->add_listebloctransac();
    b->set_ordre(static_cast<pb::TTypeOrdre>(ordre.Ordre));
    VersProto(ordre.Requete, *b->mutable_requete());
  }
  VersProto(r.ParamConnexion, *m.mutable_paramconnexion());
}

void DepuisProto(const pb::TBase& m, TBase& r) {
  r.NomBDD = m.nombdd();
  r.EstRenommee = m.estrenommee();
  r.VersionBaseSql = m.versionbasesql();
  r.Fiddler = m.fiddler();
  r.IgnorerMiseAJour = m.ignorermiseajour();
}

void DepuisProto(const pb::TMoteur& m, TMoteur& r) {
  // TTypeMoteur is based on int32_t, so the cast accepts a number it does not name: 3 would stay
  // 3, not become Aucun.
  r.TypeMoteur = static_cast<TTypeMoteur>(m.typemoteur());
  r.NomTypeMoteur = m.nomtypemoteur();
  r.Message = m.message();
}

void DepuisProto(const pb::TParametresConnexion& m, TParametresConnexion& r) {
  r.Cnx = m.cnx();
  r.Uuid = m.uuid();
  // When the log is absent, m.log() returns the default instance and Actif becomes false.
  r.Log.Actif = m.log().actif();
}

void DepuisProto(const pb::TResultatSelect& m, TResultatSelect& r) {
  r.Champ = TextesDepuis(m.champ());
  // Emptied first, so that a record used twice does not keep the rows of the previous result.
  r.ListeValeurs.clear();
  for (const auto& ligne : m.listevaleurs()) r.ListeValeurs.push_back({TextesDepuis(ligne.valeurs())});
  r.Proprietes.clear();
  // The braces fill TProprietesChamp by position. Swapping two of its text members would still
  // compile and would exchange their values here.
  for (const auto& p : m.proprietes())
    r.Proprietes.push_back({p.datatype(), p.displaylabel(), p.fieldname(), p.size(), p.required()});
}

void DepuisProto(const pb::TContenuFichier& m, TContenuFichier& r) {
  DepuisProto(m.bdd(), r.Bdd);
  r.NomDossier = m.nomdossier();
  r.NomFichier = m.nomfichier();
  r.ContenuFichier = m.contenufichier();
}

void DepuisProto(const pb::TResultatsSynchroOuvertureDossier& m, TResultatsSynchroOuvertureDossier& r) {
  r.FichiersNonTrouves = TextesDepuis(m.fichiersnontrouves());
  r.FichiersARecuperer = TextesDepuis(m.fichiersarecuperer());
}

void DepuisProto(const pb::TTempsTransmission& m, TTempsTransmission& r) { r.TpsTransmission = m.tpstransmission(); }

void DepuisProto(const pb::TRequeteBdd& m, TRequeteBdd& r) {
  DepuisProto(m.bdd(), r.Bdd);
  r.Requete = m.requete();
  r.Table = m.table();
  r.ChampAutoInc = m.champautoinc();
  r.Fiddler = m.fiddler();
}

void DepuisProto(const pb::TResultatExecution& m, TResultatExecution& r) { r.Resultat = m.resultat(); }
void DepuisProto(const pb::TResultatInsert& m, TResultatInsert& r) { r.Resultat = m.resultat(); }
void DepuisProto(const pb::TResultatExiste& m, TResultatExiste& r) { r.Resultat = m.resultat(); }

void DepuisProto(const pb::TBlocDeTransaction& m, TBlocDeTransaction& r) {
  // As for TTypeMoteur, a number without a name passes through unchanged, so code that switches on
  // Ordre can meet one.
  r.Ordre = static_cast<TTypeOrdre>(m.ordre());
  DepuisProto(m.requete(), r.Requete);
}

bool LireMessage(const std::string& Octets, google::protobuf::Message& m) {
  // ParseFromString clears m before reading. After a false answer, m may hold part of the data, or
  // all of it when a group caused the refusal, so its content should not be used.
  if (!m.ParseFromString(Octets)) return false;
  return !ContientGroupe(m);
}

void LeverLectureImpossible() { throw EGRPC("Impossible de lire les données du serveur !"); }

// Only the type of m is used, so a message left half filled by the failed parse will do. The
// single byte 0x0B has wire type 3 and gives the "Unsupported wire type" text; 0A 05 announces
// five bytes that are not there and gives the general one.
void LeverLectureImpossible(const std::string& Octets, const google::protobuf::Message& m) {
  const char* p = Octets.data();
  // The walk takes p by reference and moves it, hence the local variable; its final position is
  // not used here.
  if (TypeFilaireNonGere(p, Octets.data() + Octets.size(), m.GetDescriptor()))
    throw EGRPC("Unsupported wire type in protocol buffer");
  LeverLectureImpossible();
}

}  // namespace kel
